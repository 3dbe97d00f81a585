/*
 * Builds a small league on a fixture's drive, records what a report shows and prints, and compares
 * the printout with a golden file. GoldenTeams holds the raw figures. BuildReportLeague first
 * creates the organization, then reads each team and player record back, fills in the figures
 * through SetTeamSeason and SetSeason, and saves it. A test then queues keys on a ReportRun, runs
 * a report and passes the printed text to ExpectGolden. The golden files depend on these figures
 * and on the order of teams and players, so a change to either changes the expected printouts.
 */
#pragma once
// The small league of the report tests and their golden printouts: three teams in two divisions,
// players with full season figures, historical seasons that did not record rebounds by kind,
// steals, turnovers, blocks or the high game, a last name whose 10th character is lower case
// (Abdul-Jabba), a player with 299 field goals, one with exactly 70 games, and a team (Denver)
// that has not played in the league.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/stat_blocks.h"
#include "shell/screen_toolkit.h"
#include "tests/league_builder.h"

namespace reportleague {

inline const std::string dataPath = "C:\\DATA\\";
inline const std::string pressReturn = "<<<Press [RETURN] to Continue>>>";
// MessagesShown can count this text, which has to match the start of row 25 exactly.
inline const std::string noPowerMessage = "*** ERROR *** No Power To Printer...  Press [RETURN] to Continue";

// A season line; a negative figure was not recorded. Rebounds by kind go together: a negative
// offensive figure leaves both unrecorded. Points, percentages and averages follow from these.
struct Season {
    // Filled by position from rows of 16 numbers, so a new member anywhere but at the end would
    // shift the figures after it.
    int games, minutes, fgm, fga, tpm, tpa, ftm, fta, offReb, totReb, assists, fouls, steals, turnovers, blocks, high;
};

// Gives 0 when there were no games or attempts, so an empty season has averages and percentages of
// 0 instead of a division by zero.
inline float Ratio(float part, float whole) { return whole > 0 ? part / whole : 0.0f; }

// Fills one season of a player's record; base chooses the actual or the league season, and the
// other is left as it was. Totals that were not recorded are stored as the negative figure itself,
// while their averages become 0.
inline void SetSeason(PlayerArrays& p, int base, const Season& s) {
    auto set = [&](int pos, float v) { p.values[static_cast<std::size_t>(base + pos)] = v; };
    const float g = static_cast<float>(s.games);
    // Without the test for a negative total, an unrecorded -1 over 75 games would be stored as a
    // small negative average.
    auto average = [&](int total) { return total < 0 ? 0.0f : Ratio(static_cast<float>(total), g); };
    set(statPos::games, g);
    set(statPos::minutes, static_cast<float>(s.minutes));
    set(statPos::fieldGoalsMade, static_cast<float>(s.fgm));
    set(statPos::fieldGoalsAttempted, static_cast<float>(s.fga));
    set(statPos::fieldGoalPct, Ratio(static_cast<float>(s.fgm), static_cast<float>(s.fga)));
    set(statPos::threePointersMade, static_cast<float>(s.tpm));
    set(statPos::threePointersAttempted, static_cast<float>(s.tpa));
    set(statPos::threePointPct, Ratio(static_cast<float>(s.tpm), static_cast<float>(s.tpa)));
    set(statPos::freeThrowsMade, static_cast<float>(s.ftm));
    set(statPos::freeThrowsAttempted, static_cast<float>(s.fta));
    set(statPos::freeThrowPct, Ratio(static_cast<float>(s.ftm), static_cast<float>(s.fta)));
    // Player 3 has -1 offensive and 380 total rebounds. Subtracting would give 381 defensive
    // rebounds, so the unrecorded mark is passed on instead.
    const int defReb = s.offReb < 0 ? -1 : s.totReb - s.offReb;
    set(statPos::offensiveRebounds, static_cast<float>(s.offReb));
    set(statPos::defensiveRebounds, static_cast<float>(defReb));
    set(statPos::totalRebounds, static_cast<float>(s.totReb));
    set(statPos::offensiveReboundAvg, average(s.offReb));
    set(statPos::defensiveReboundAvg, average(defReb));
    set(statPos::totalReboundAvg, average(s.totReb));
    set(statPos::assists, static_cast<float>(s.assists));
    set(statPos::assistAvg, average(s.assists));
    set(statPos::personalFouls, static_cast<float>(s.fouls));
    set(statPos::steals, static_cast<float>(s.steals));
    set(statPos::stealAvg, average(s.steals));
    set(statPos::turnovers, static_cast<float>(s.turnovers));
    set(statPos::blocks, static_cast<float>(s.blocks));
    set(statPos::blockAvg, average(s.blocks));
    // Field goals made include the three-pointers, which therefore add only one point more each.
    // Player 1's actual season gives 2 * 711 + 58 + 353 = 1833.
    const int points = 2 * s.fgm + s.tpm + s.ftm;
    set(statPos::points, static_cast<float>(points));
    set(statPos::pointsAvg, average(points));
    set(statPos::highGame, static_cast<float>(s.high));
}

// Two separate sets of figures for one player: the actual season and the games played in the
// league.
struct PlayerSpec {
    std::string first, last;
    Season actual, league;
};

// A team block: made and attempted shots, rebounds, assists, fouls, steals, turnovers, blocks,
// points; the percentages and the points average follow.
struct TeamSeason {
    // Unlike Season, this takes defensive rebounds and not the total, which is the sum: 90 + 250 =
    // 340 for Boston's offense. Points are entered directly and not worked out from the shots.
    int games, fgm, fga, tpm, tpa, ftm, fta, offReb, defReb, assists, fouls, steals, turnovers, blocks, points;
};

// Writes one block of a team record. The offset counts from the start of the offense block, so the
// same field numbers serve offense and defense; field 0 is the number of games. There is no mark
// for unrecorded figures here. Boston's 772 points in 8 games give an average of 96.5.
inline void SetTeamSeason(TeamArrays& t, int blockOffset, const TeamSeason& s) {
    auto set = [&](int field, float v) {
        t.teamValues[static_cast<std::size_t>(teamValue::offenseGames + blockOffset + field)] = v;
    };
    set(0, static_cast<float>(s.games));
    set(teamStat::fieldGoalsMade, static_cast<float>(s.fgm));
    set(teamStat::fieldGoalsAttempted, static_cast<float>(s.fga));
    set(teamStat::fieldGoalPct, Ratio(static_cast<float>(s.fgm), static_cast<float>(s.fga)));
    set(teamStat::threePointersMade, static_cast<float>(s.tpm));
    set(teamStat::threePointersAttempted, static_cast<float>(s.tpa));
    set(teamStat::threePointPct, Ratio(static_cast<float>(s.tpm), static_cast<float>(s.tpa)));
    set(teamStat::freeThrowsMade, static_cast<float>(s.ftm));
    set(teamStat::freeThrowsAttempted, static_cast<float>(s.fta));
    set(teamStat::freeThrowPct, Ratio(static_cast<float>(s.ftm), static_cast<float>(s.fta)));
    set(teamStat::offensiveRebounds, static_cast<float>(s.offReb));
    set(teamStat::defensiveRebounds, static_cast<float>(s.defReb));
    set(teamStat::totalRebounds, static_cast<float>(s.offReb + s.defReb));
    set(teamStat::assists, static_cast<float>(s.assists));
    set(teamStat::personalFouls, static_cast<float>(s.fouls));
    set(teamStat::steals, static_cast<float>(s.steals));
    set(teamStat::turnovers, static_cast<float>(s.turnovers));
    set(teamStat::blocks, static_cast<float>(s.blocks));
    set(teamStat::points, static_cast<float>(s.points));
    set(teamStat::pointsAvg, Ratio(static_cast<float>(s.points), static_cast<float>(s.games)));
}

// The offense block holds the team's own figures and the defense block a second set of the same
// shape.
struct TeamDetail {
    std::string abbreviation, nickname;
    std::array<int, 2> actualRecord, leagueRecord;   // wins, losses
    TeamSeason offense, defense;
    std::vector<PlayerSpec> players;
};

// The league season of a player who has not played; all its percentages and averages come out as 0
// through Ratio.
constexpr Season none{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The position in these lists decides the record numbers: players 1 to 4 are Boston's, 5 to 7 New
// York's, 8 and 9 Denver's. Inserting a player renumbers all that follow, also for tests that edit
// a player by record number. Players 3, 4 and 6 carry the unrecorded -1 figures in their actual
// seasons; player 6 is also the one with 299 field goals and 70 games.
inline std::vector<TeamDetail> GoldenTeams() {
    return {
        TeamDetail{"BOS", "Celtics", {62, 20}, {5, 3},
                   {8, 300, 640, 20, 60, 150, 190, 90, 250, 200, 170, 50, 130, 45, 772},
                   {8, 280, 650, 25, 70, 140, 180, 100, 230, 170, 180, 40, 140, 30, 725},
                   {{"Larry", "Bird", {82, 3161, 711, 1426, 58, 168, 353, 388, 181, 796, 569, 198, 144, 294, 71, 50},
                     {8, 300, 80, 160, 6, 15, 40, 45, 15, 80, 55, 20, 12, 25, 6, 38}},
                    {"Kareem", "Abdul-Jabbar", {80, 3100, 800, 1400, 0, 2, 400, 550, 200, 900, 300, 250, 80, 250, 230, 45},
                     {8, 280, 70, 120, 0, 1, 30, 40, 20, 70, 20, 25, 5, 22, 20, 30}},
                    {"Bob", "Cousy", {75, 2700, 478, 1290, 0, 0, 360, 440, -1, 380, 510, 190, -1, -1, -1, -1},
                     {7, 250, 40, 110, 2, 8, 35, 40, 5, 30, 60, 18, 10, 20, 0, 22}},
                    {"Bill", "Russell", {78, 3200, 480, 1100, 0, 0, 250, 420, -1, 1800, 250, 180, -1, -1, -1, 41},
                     {8, 300, 35, 80, 0, 0, 15, 30, 40, 130, 25, 22, 8, 12, 18, 20}}}},
        TeamDetail{"NYK", "Knicks", {40, 42}, {3, 3},
                   {6, 220, 480, 15, 45, 110, 140, 60, 180, 140, 130, 35, 100, 20, 565},
                   {6, 230, 470, 18, 50, 100, 130, 70, 170, 150, 140, 0, 95, 25, 578},
                   {{"Walt", "Frazier", {77, 2900, 600, 1200, 0, 0, 300, 380, 90, 450, 480, 180, 140, 200, 15, 44},
                     {6, 220, 50, 100, 4, 10, 25, 30, 6, 35, 40, 15, 14, 18, 2, 30}},
                    {"Willis", "Reed", {70, 2500, 299, 1050, 0, 0, 200, 280, -1, 900, 120, 250, -1, -1, -1, 38},
                     {5, 180, 30, 65, 0, 0, 10, 16, 14, 60, 8, 20, 3, 10, 9, 19}},
                    {"Earl", "Monroe", {74, 2400, 560, 1150, 20, 55, 320, 370, 60, 230, 300, 170, 100, 180, 10, 40},
                     {6, 200, 45, 95, 8, 20, 30, 33, 4, 20, 25, 12, 9, 15, 1, 28}}}},
        TeamDetail{"DEN", "Nuggets", {50, 32}, {0, 0},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   {{"Dan", "Issel", {80, 2800, 650, 1300, 5, 20, 400, 480, 180, 700, 200, 250, 70, 180, 40, 42}, none},
                    {"Alex", "English", {82, 3000, 900, 1700, 10, 30, 400, 460, 200, 500, 320, 200, 80, 200, 20, 48},
                     none}}},
    };
}

// Matched to the teams by position. A list of more than three teams makes at() throw instead of
// reading past the end.
inline const std::array<std::string, 3> goldenCities{"Boston", "New York", "Denver"};

// Writes the league of the three golden teams: EAST holds Boston and New York, WEST holds
// Denver; team records 1 to 3, players 1 to 9 in the order above.
inline void BuildReportLeague(ShellFixture& f, const std::vector<TeamDetail>& details = GoldenTeams()) {
    // The first two teams go to EAST and any third to WEST, each with as many players as its
    // details list, so that a record exists for every player filled in below.
    std::vector<TeamSpec> east, west;
    for (std::size_t t = 0; t < details.size(); ++t)
        (t < 2 ? east : west).push_back({goldenCities.at(t), static_cast<int>(details[t].players.size())});
    // This must come before the loop, which only reads and rewrites records that are already
    // there.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", east}, DivisionSpec{"WEST", west}}}});
    // Counts on across the teams and is not reset, because player records are numbered through the
    // whole league.
    int player = 0;
    for (std::size_t t = 0; t < details.size(); ++t) {
        const TeamDetail& d = details[t];
        const int record = static_cast<int>(t) + 1;
        // Reading the record first keeps what BuildOrganization put into the fields that are not
        // set here.
        TeamArrays team = ReadTeam(f, record);
        team.teamText[2] = d.abbreviation;
        team.teamText[3] = d.nickname;
        // Sets three places of a win-loss group: wins at 3, losses at 6 and the winning percentage
        // at 7. Boston's 62 and 20 give 62 / 82, about 0.756; Denver's league record of 0 and 0
        // gives 0.
        auto group = [&](int offset, const std::array<int, 2>& wl) {
            team.teamValues[static_cast<std::size_t>(offset + 3)] = static_cast<float>(wl[0]);
            team.teamValues[static_cast<std::size_t>(offset + 6)] = static_cast<float>(wl[1]);
            team.teamValues[static_cast<std::size_t>(offset + 7)] =
                Ratio(static_cast<float>(wl[0]), static_cast<float>(wl[0] + wl[1]));
        };
        group(teamValue::actualWinLoss, d.actualRecord);
        group(teamValue::leagueWinLoss, d.leagueRecord);
        SetTeamSeason(team, offenseBlockOffset, d.offense);
        SetTeamSeason(team, defenseBlockOffset, d.defense);
        SaveTeam(f.files, dataPath, team, record);
        for (const PlayerSpec& wanted : d.players) {
            ++player;
            PlayerArrays p = ReadPlayer(f, player);
            p.text[playerText::firstName] = wanted.first;
            p.text[playerText::lastName] = wanted.last;
            // Both seasons live in the same record at different bases, so they are set before the
            // one save.
            SetSeason(p, playerValue::actualBase, wanted.actual);
            SetSeason(p, playerValue::leagueBase, wanted.league);
            SavePlayer(f.files, dataPath, p, player);
        }
    }
}

// Changes one last name in the saved league, so BuildReportLeague has to run first. The other
// fields are written back as read.
inline void EditPlayerName(ShellFixture& f, int record, const std::string& lastName) {
    PlayerArrays p = ReadPlayer(f, record);
    p.text[playerText::lastName] = lastName;
    SavePlayer(f.files, dataPath, p, record);
}

// A fixture with a printer file and the screen at every key wait and at every Return pause.
struct ReportRun : ShellFixture {
    std::vector<ScreenBuffer> pages;
    std::vector<ScreenBuffer> waits;

    ReportRun() {
        // Row r is stored at index r; row 25 is left out, since prompts and messages appear there.
        for (int r = 1; r <= 24; ++r) app.setup.openingScreen[static_cast<std::size_t>(r)] = "BACKGROUND " + std::to_string(r);
        app.printer.target = (dir.path / "LPT1.TXT").string();
        // The callback keeps this object's address, so a ReportRun must not be copied or moved.
        // Each pause ends up in both lists, other waits in waits alone.
        keys.onWait = [this](const ScreenBuffer& screen) {
            waits.push_back(screen);
            if (TextAt(screen, 25, 23, static_cast<int>(pressReturn.size())) == pressReturn) pages.push_back(screen);
        };
    }
    std::string Printed() const { return ReadFileText(dir.path / "LPT1.TXT"); }
    // Counts key waits, not separate messages: a text still on row 25 at the next wait counts
    // again. Only the start of the row is compared, so what follows the text does not matter.
    int MessagesShown(const std::string& text) const {
        int n = 0;
        for (const ScreenBuffer& s : waits) n += RowText(s, 25).compare(0, text.size(), text) == 0;
        return n;
    }
    // Queues the keys in advance; call it before the report runs, with one Return for each pause
    // or message expected.
    void Returns(int n) {
        for (int i = 0; i < n; ++i) Type(keyReturn);
    }
};

inline std::string Golden(const std::string& name) {
    return ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / name);
}

// HXL_UPDATE_GOLDEN=1 rewrites a golden file from what was printed, for review in the diff.
inline void ExpectGolden(const std::string& printed, const std::string& name) {
    std::filesystem::path file = std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / name;
    // Only the exact value 1 rewrites the file; any other setting leaves it as it is.
    if (const char* update = std::getenv("HXL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1")
        WriteFileText(file, printed);
    // Read after the possible rewrite, so an updating run compares the text with itself and
    // passes, unless the printout was empty.
    std::string golden = ReadFileText(file);
    EXPECT_FALSE(golden.empty()) << name;
    EXPECT_EQ(printed, golden) << name;
}

}  // namespace reportleague
