#include "playgames/box_score.h"

#include <cstdio>
#include <string_view>

namespace {

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string TeamName(const GameTeam& team) {
    std::string nickname = Trim(team.nickname);
    return Trim(team.cityName) + (nickname.empty() ? "" : " " + nickname);
}

std::string Format(const char* format, auto... values) {
    char line[128];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

int Value(const PlayerGameLine& row, int item) { return static_cast<int>(row[static_cast<std::size_t>(item)]); }
int Value(const TeamGameLine& line, int item) { return static_cast<int>(line[static_cast<std::size_t>(item)]); }

std::string PeriodLine(const std::string& abbreviation, const std::vector<PeriodRows>& periods, int points) {
    std::string line = Format("%-5s", abbreviation.c_str());
    for (const PeriodRows& period : periods) {
        int sum = 0;
        for (int slot = 1; slot <= playerRowsPerTeam; ++slot) sum += period[static_cast<std::size_t>(slot)].points;
        line += Format("%5d", sum);
    }
    return line + Format("%7d", points);
}

constexpr const char* columns = "PLAYER          MIN  FGM-A  3PM-A  FTM-A  OR  DR  TR AST  PF STL  TO BLK  PTS";

std::string FigureLine(const std::string& name, int minutes, int fgm, int fga, int tpm, int tpa, int ftm, int fta,
                       int oreb, int dreb, int ast, int pf, int stl, int tov, int blk, int pts) {
    auto pair = [](int made, int attempted) { return std::to_string(made) + "-" + std::to_string(attempted); };
    return Format("%-15.15s %3d  %-5s  %-5s  %-5s %3d %3d %3d %3d %3d %3d %3d %3d  %3d", name.c_str(), minutes,
                  pair(fgm, fga).c_str(), pair(tpm, tpa).c_str(), pair(ftm, fta).c_str(), oreb, dreb, oreb + dreb, ast,
                  pf, stl, tov, blk, pts);
}

void TeamLines(std::vector<std::string>& out, const GameTeam& team, const PlayerGameRows& rows, const TeamGameLine& total) {
    out.push_back(TeamName(team));
    out.push_back(columns);
    for (const GamePlayer& player : team.players) {
        const PlayerGameLine& r = rows[static_cast<std::size_t>(player.slot)];
        std::string first = Trim(player.firstName);
        std::string name = (first.empty() ? "" : first.substr(0, 1) + ". ") + Trim(player.lastName);
        if (r[playerLine::played] != 1.0f) {
            const char* why = player.keptOut ? "kept out" : player.injuryGames > 0 ? "injured" : "did not play";
            out.push_back(Format("%-15.15s %s", name.c_str(), why));
            continue;
        }
        using namespace playerLine;
        std::string line = FigureLine(name, Value(r, minutes), Value(r, fieldGoalsMade), Value(r, fieldGoalsAttempted),
                                      Value(r, threePointersMade), Value(r, threePointersAttempted),
                                      Value(r, freeThrowsMade), Value(r, freeThrowsAttempted), Value(r, offensiveRebounds),
                                      Value(r, defensiveRebounds), Value(r, assists), Value(r, personalFouls),
                                      Value(r, steals), Value(r, turnovers), Value(r, blocks), Value(r, points));
        if (Value(r, injuryGames) > player.injuryGames) line += " inj";
        out.push_back(line);
    }
    using namespace teamLine;
    out.push_back(FigureLine("TOTALS", Value(total, minutes), Value(total, fieldGoalsMade), Value(total, fieldGoalsAttempted),
                             Value(total, threePointersMade), Value(total, threePointersAttempted),
                             Value(total, freeThrowsMade), Value(total, freeThrowsAttempted),
                             Value(total, offensiveRebounds), Value(total, defensiveRebounds), Value(total, assists),
                             Value(total, personalFouls), Value(total, steals), Value(total, turnovers),
                             Value(total, blocks), Value(total, points)));
}

}  // namespace

std::vector<std::string> BoxScoreLines(const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home) {
    const GameExportRecord& r = game.record;
    const int visitorPoints = Value(r.visitorTeamLine, teamLine::points);
    const int homePoints = Value(r.homeTeamLine, teamLine::points);
    std::vector<std::string> out;
    const int overtimes = game.periods - regulationQuarters;
    std::string result = TeamName(visitor) + " " + std::to_string(visitorPoints) + ", at " + TeamName(home) + " " +
                         std::to_string(homePoints);
    if (overtimes == 1) result += " (OT)";
    if (overtimes > 1) result += " (" + std::to_string(overtimes) + " OT)";
    out.push_back(result);
    out.push_back("");
    std::string heading = "     ";
    for (int p = 1; p <= game.periods; ++p)
        heading += p <= regulationQuarters ? Format("%5d", p) : Format("%5s", ("OT" + std::to_string(p - regulationQuarters)).c_str());
    out.push_back(heading + "  TOTAL");
    out.push_back(PeriodLine(Trim(visitor.abbreviation), game.visitorPeriods, visitorPoints));
    out.push_back(PeriodLine(Trim(home.abbreviation), game.homePeriods, homePoints));
    out.push_back("");
    TeamLines(out, visitor, r.visitorPlayerRows, r.visitorTeamLine);
    out.push_back("");
    TeamLines(out, home, r.homePlayerRows, r.homeTeamLine);
    return out;
}
