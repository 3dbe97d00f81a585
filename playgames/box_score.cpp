/*
 * Lays out a box score as lines of text in fixed columns, from either of two sources.
 * BoxScoreLines has the simulated game and its teams, so it can show points by period, overtimes
 * and injuries of that game. RecordBoxScoreLines has only the record and looked-up names, and
 * leaves those out. Both turn each side into a list of BoxPlayer and hand it to TeamLines, so that
 * the table looks the same either way. The small name functions at the end trim and join stored
 * text for these and other callers.
 */
#include "playgames/box_score.h"

#include <cstdio>

namespace {

std::string TeamName(const GameTeam& team) { return BoxTeamName(team.cityName, team.nickname); }

// Cuts off anything beyond 127 characters. The values go to snprintf unchecked, so each must fit
// its conversion exactly: an int for %d, and c_str() for %s, not a std::string.
std::string Format(const char* format, auto... values) {
    char line[128];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

int Value(const PlayerGameLine& row, int item) { return static_cast<int>(row[static_cast<std::size_t>(item)]); }
int Value(const TeamGameLine& line, int item) { return static_cast<int>(line[static_cast<std::size_t>(item)]); }

// The period figures are summed over the player rows, while the total is the one passed in from
// the team's line. Each period takes 5 places and the total 7, to stand under the heading of
// BoxScoreLines.
std::string PeriodLine(const std::string& abbreviation, const std::vector<PeriodRows>& periods, int points) {
    std::string line = Format("%-5s", abbreviation.c_str());
    for (const PeriodRows& period : periods) {
        int sum = 0;
        for (int slot = 1; slot <= playerRowsPerTeam; ++slot) sum += period[static_cast<std::size_t>(slot)].points;
        line += Format("%5d", sum);
    }
    return line + Format("%7d", points);
}

// The spacing matches the format in FigureLine: 15 places for the name, a space, 3 for the
// minutes, and so on. A change to one needs the same change to the other.
constexpr const char* columns = "PLAYER          MIN  FGM-A  3PM-A  FTM-A  OR  DR  TR AST  PF STL  TO BLK  PTS";

std::string FigureLine(const std::string& name, int minutes, int fgm, int fga, int tpm, int tpa, int ftm, int fta,
                       int oreb, int dreb, int ast, int pf, int stl, int tov, int blk, int pts) {
    auto pair = [](int made, int attempted) { return std::to_string(made) + "-" + std::to_string(attempted); };
    // "%-15.15s" both pads and cuts the name to 15 characters, so a long one cannot push the
    // figures out of line. The total rebounds are worked out here: 3 offensive and 7 defensive
    // show as 10. The strings made by pair last until the call ends, so their c_str() pointers
    // hold.
    return Format("%-15.15s %3d  %-5s  %-5s  %-5s %3d %3d %3d %3d %3d %3d %3d %3d  %3d", name.c_str(), minutes,
                  pair(fgm, fga).c_str(), pair(tpm, tpa).c_str(), pair(ftm, fta).c_str(), oreb, dreb, oreb + dreb, ast,
                  pf, stl, tov, blk, pts);
}

// One line of the players' part: the figures of a player who played, else why not.
struct BoxPlayer {
    std::string name;
    // Points into the rows of the game record and does not own them. It must be set before
    // TeamLines, which reads through it without a test, and the record must outlive the list.
    const PlayerGameLine* row = nullptr;
    const char* absence = "did not play";
    bool injuredInGame = false;
};

void TeamLines(std::vector<std::string>& out, const std::string& teamName, const std::vector<BoxPlayer>& players,
               const TeamGameLine& total) {
    out.push_back(teamName);
    out.push_back(columns);
    for (const BoxPlayer& player : players) {
        const PlayerGameLine& r = *player.row;
        // Decides between a line of figures and a line with the reason for the absence. A player
        // who played for 0 points still gets his figures.
        if (r[playerLine::played] != 1.0f) {
            out.push_back(Format("%-15.15s %s", player.name.c_str(), player.absence));
            continue;
        }
        using namespace playerLine;
        std::string line = FigureLine(player.name, Value(r, minutes), Value(r, fieldGoalsMade), Value(r, fieldGoalsAttempted),
                                      Value(r, threePointersMade), Value(r, threePointersAttempted),
                                      Value(r, freeThrowsMade), Value(r, freeThrowsAttempted), Value(r, offensiveRebounds),
                                      Value(r, defensiveRebounds), Value(r, assists), Value(r, personalFouls),
                                      Value(r, steals), Value(r, turnovers), Value(r, blocks), Value(r, points));
        if (player.injuredInGame) line += " inj";
        out.push_back(line);
    }
    using namespace teamLine;
    // The totals come from the team's own line in the record and are not added up from the players
    // above.
    out.push_back(FigureLine("TOTALS", Value(total, minutes), Value(total, fieldGoalsMade), Value(total, fieldGoalsAttempted),
                             Value(total, threePointersMade), Value(total, threePointersAttempted),
                             Value(total, freeThrowsMade), Value(total, freeThrowsAttempted),
                             Value(total, offensiveRebounds), Value(total, defensiveRebounds), Value(total, assists),
                             Value(total, personalFouls), Value(total, steals), Value(total, turnovers),
                             Value(total, blocks), Value(total, points)));
}

// Keeps the order of team.players and uses each player's slot as the index of his row, so the two
// need not be in the same order.
std::vector<BoxPlayer> PlayedPlayers(const GameTeam& team, const PlayerGameRows& rows) {
    std::vector<BoxPlayer> players;
    for (const GamePlayer& player : team.players) {
        const PlayerGameLine& r = rows[static_cast<std::size_t>(player.slot)];
        BoxPlayer line{BoxPlayerName(player.firstName, player.lastName), &r};
        // Being kept out goes before an injury. The reason is set for those who played too, but
        // TeamLines shows it only for those who did not.
        line.absence = player.keptOut ? "kept out" : player.injuryGames > 0 ? "injured" : "did not play";
        // Compares the games of injury after the game with those he brought into it: 0 before and
        // 4 after means hurt in this game, while 4 before and 4 after does not.
        line.injuredInGame = Value(r, playerLine::injuryGames) > player.injuryGames;
        players.push_back(std::move(line));
    }
    return players;
}

// From the record alone: a player who sat out still injured afterwards was injured before it
// (a game only injures those who play, and an injured player cannot be kept out); whether one
// who played was hurt in this game the record cannot tell.
std::vector<BoxPlayer> RecordedPlayers(const BoxNames& names, const PlayerGameRows& rows) {
    std::vector<BoxPlayer> players;
    for (int slot = 1; slot <= playerRowsPerTeam; ++slot) {
        const std::string& name = names.players[static_cast<std::size_t>(slot)];
        // An empty name stands for a row without a player, so the loop leaves no gap in the table
        // for it.
        if (name.empty()) continue;
        const PlayerGameLine& r = rows[static_cast<std::size_t>(slot)];
        BoxPlayer line{name, &r};
        if (Value(r, playerLine::injuryGames) > 0) line.absence = "injured";
        players.push_back(std::move(line));
    }
    return players;
}

std::string ResultLine(const std::string& visitor, const std::string& home, const GameExportRecord& r) {
    return visitor + " " + std::to_string(Value(r.visitorTeamLine, teamLine::points)) + ", at " + home + " " +
           std::to_string(Value(r.homeTeamLine, teamLine::points));
}

}  // namespace

// Stored fields are padded, with spaces or zero bytes at the end. Both are removed there, and
// spaces alone at the front; a field of padding gives an empty string, which callers test to
// choose a fallback.
std::string StoredText(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string BoxTeamName(std::string_view cityName, std::string_view nickname) {
    std::string nick = StoredText(nickname);
    // The space belongs to the nickname, so a team without one does not end in a blank.
    return StoredText(cityName) + (nick.empty() ? "" : " " + nick);
}

// "John" and "Smith" give "J. Smith"; a blank first name gives "Smith" alone, without the dot. If
// both are blank the result is empty, and PlayerName then puts the record number in its place.
std::string BoxPlayerName(std::string_view firstName, std::string_view lastName) {
    std::string first = StoredText(firstName);
    return (first.empty() ? "" : first.substr(0, 1) + ". ") + StoredText(lastName);
}

std::vector<std::string> BoxScoreLines(const SimulatedGame& game, const GameTeam& visitor, const GameTeam& home) {
    const GameExportRecord& r = game.record;
    std::vector<std::string> out;
    // Periods beyond regulationQuarters are overtimes: one more gives " (OT)", two more give " (2
    // OT)", and none adds nothing to the result line.
    const int overtimes = game.periods - regulationQuarters;
    std::string result = ResultLine(TeamName(visitor), TeamName(home), r);
    if (overtimes == 1) result += " (OT)";
    if (overtimes > 1) result += " (" + std::to_string(overtimes) + " OT)";
    out.push_back(result);
    out.push_back("");
    // Five blanks stand over the abbreviation that PeriodLine pads to 5, and "  TOTAL" is 7 wide
    // like its last figure. Overtimes are headed OT1, OT2 and so on, in the same 5 places as a
    // quarter's number.
    std::string heading = "     ";
    for (int p = 1; p <= game.periods; ++p)
        heading += p <= regulationQuarters ? Format("%5d", p) : Format("%5s", ("OT" + std::to_string(p - regulationQuarters)).c_str());
    out.push_back(heading + "  TOTAL");
    out.push_back(PeriodLine(StoredText(visitor.abbreviation), game.visitorPeriods, Value(r.visitorTeamLine, teamLine::points)));
    out.push_back(PeriodLine(StoredText(home.abbreviation), game.homePeriods, Value(r.homeTeamLine, teamLine::points)));
    out.push_back("");
    TeamLines(out, TeamName(visitor), PlayedPlayers(visitor, r.visitorPlayerRows), r.visitorTeamLine);
    out.push_back("");
    TeamLines(out, TeamName(home), PlayedPlayers(home, r.homePlayerRows), r.homeTeamLine);
    return out;
}

// Goes from the result straight to the players, as a record carries no points by period. The names
// must be those of the same sides as the rows, since they are matched by row number alone.
std::vector<std::string> RecordBoxScoreLines(const GameExportRecord& game, const BoxNames& visitor, const BoxNames& home) {
    std::vector<std::string> out;
    out.push_back(ResultLine(visitor.team, home.team, game));
    out.push_back("");
    TeamLines(out, visitor.team, RecordedPlayers(visitor, game.visitorPlayerRows), game.visitorTeamLine);
    out.push_back("");
    TeamLines(out, home.team, RecordedPlayers(home, game.homePlayerRows), game.homeTeamLine);
    return out;
}
