// The Team report: offense and defense per division, and the scoring comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/stat_blocks.h"
#include "reports/team_report_rows.h"
#include "reports/team_reports.h"
#include "tests/report_league.h"

namespace {

using namespace reportleague;

// Menu positions counted from 1, as Choose takes them: the first line is the report menu, the
// second the device menu.
constexpr int offense = 1, defense = 2, compare = 3, done = 4;
constexpr int screen = 1, printer = 2;

// One call of TeamAverage and the exact text it must give, a blank followed by a figure normally
// four characters wide.
struct AverageCase {
    const char* name;
    float total, games;
    std::string printed;
};

class TeamAverages : public ::testing::TestWithParam<AverageCase> {};

TEST_P(TeamAverages, AreWorkedOutOnlyForATotalOverGamesPlayed) {
    EXPECT_EQ(TeamAverage(GetParam().total, GetParam().games), GetParam().printed);
}

// The cases cover each form of the result: 340 / 8 gives 42.5 and 3 / 8 = 0.375 rounds to 0.4, a
// zero or negative total over games played gives dashes, and no games gives 00.0 whatever the
// total. 1000.0 does not fit four characters, so it is printed in full behind a percent sign. The
// case names become part of the test names, which may not contain blanks.
INSTANTIATE_TEST_SUITE_P(
    TeamReports, TeamAverages,
    ::testing::Values(AverageCase{"perGame", 340, 8, " 42.5"}, AverageCase{"belowOne", 3, 8, "  0.4"},
                      AverageCase{"playedWithoutTheFigure", 0, 6, " ----"},
                      AverageCase{"negativeTotal", -1, 6, " ----"}, AverageCase{"notPlayedYet", 0, 0, " 00.0"},
                      // A total with no games to divide by reads as a team that has not played.
                      AverageCase{"totalWithoutGames", 12, 0, " 00.0"},
                      AverageCase{"tooWide", 1000, 1, " %1000.0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs one report and leaves the menu. The whole script is queued first, because ShowTeamReports
// returns only after Done. The returns value must equal the number of pauses on the way: none for
// a working printer, one for each page on the screen.
void RunTeamReport(ReportRun& f, int choice, int device, int returns = 0) {
    f.Choose(choice);
    f.Choose(device);
    f.Returns(returns);
    f.Choose(done);
    ShowTeamReports(f.app);
}

TEST(TeamReports, PrintedOffenseMatchesTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    RunTeamReport(f, offense, printer);
    std::string printed = f.Printed();
    ExpectGolden(printed, "team_offense.txt");
    // The title once, before the first division; the team lines 125 characters wide.
    EXPECT_EQ(printed.find("OFFENSIVE STATS"), printed.rfind("OFFENSIVE STATS"));
    // The name starts the team line, so the distance from it to the line end is the full line
    // width.
    std::size_t boston = printed.find("Boston      ");
    EXPECT_EQ(printed.find("\r\n", boston) - boston, 125u);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(TeamReports, PrintedDefenseMatchesTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    RunTeamReport(f, defense, printer);
    std::string printed = f.Printed();
    ExpectGolden(printed, "team_defense.txt");
    // New York's opponents: no steals recorded in 6 games; Denver has not played.
    EXPECT_NE(printed.find("New York       6  230"), std::string::npos);
    // Takes exactly one team line, so the offsets below count from the start of the name.
    std::string newYork = printed.substr(printed.find("New York"), 125);
    // No steals in 6 games gives dashes for the average, while the next figure, 95 / 6, gives
    // 15.8.
    EXPECT_EQ(newYork.substr(94, 20), "    0 ----   95 15.8");
    std::string denver = printed.substr(printed.find("Denver"), 125);
    // With no games the average reads 00.0 and not dashes.
    EXPECT_EQ(denver.substr(79, 5), " 00.0");
}

TEST(TeamReports, PrintedComparisonMatchesTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    RunTeamReport(f, compare, printer);
    ExpectGolden(f.Printed(), "scoring_comparison.txt");
}

TEST(TeamReports, ScreenShowsEachDivisionInSlotOrder) {
    ReportRun f;
    BuildReportLeague(f);
    // Two Returns, as each of the two divisions has a page of its own.
    RunTeamReport(f, defense, screen, 2);
    ASSERT_EQ(f.pages.size(), 2u);
    const ScreenBuffer& east = f.pages[0];
    EXPECT_EQ(TextAt(east, 1, 64, 15), "DEFENSIVE STATS");
    EXPECT_EQ(TextAt(east, 3, 32, 22), "DIVISION:  EAST       ");
    EXPECT_EQ(TextAt(east, 5, 19, 31), "FG    3PT   FT    OFF  DEF  TOT");
    EXPECT_EQ(TextAt(east, 6, 1, 4), "TEAM");
    EXPECT_EQ(TextAt(east, 6, 15, 47), "GM  FCT.  PCT.  PCT.  REB  REB  REB  AST  PFS  ");
    EXPECT_EQ(TextAt(east, 6, 62, 19), "STL  TO   BLK  AVG.");
    EXPECT_EQ(RowText(east, 7), "Boston         8 0.431 0.357 0.778  100  230  330  170  180   40  140   30  90.6");
    EXPECT_EQ(RowText(east, 8).substr(0, 12), "New York    ");
    EXPECT_EQ(RowText(east, 9), std::string(80, ' '));
    EXPECT_EQ(CellAt(east, 7, 1).attr, Attr(14, 1));
    EXPECT_EQ(CellAt(east, 6, 1).attr, Attr(7, 1));
    // On the screen a team without games shows plain zeros, unlike the 00.0 on paper.
    EXPECT_EQ(RowText(f.pages[1], 7), "Denver         0 0.000 0.000 0.000    0    0    0    0    0    0    0    0   0.0");
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");   // the main screen again
}

TEST(TeamReports, ComparisonOnTheScreenInOneColumn) {
    ReportRun f;
    BuildReportLeague(f);
    // One Return is enough, since the comparison puts the teams of both divisions on a single
    // page.
    RunTeamReport(f, compare, screen, 1);
    ASSERT_EQ(f.pages.size(), 1u);
    const ScreenBuffer& page = f.pages[0];
    EXPECT_EQ(TextAt(page, 2, 23, 34), "OFFENSE/DEFENSE SCORING COMPARISON");
    EXPECT_EQ(TextAt(page, 4, 1, 32), "TEAM           OFF    DEF    DIF");
    EXPECT_EQ(TextAt(page, 4, 41, 40), std::string(40, ' '));
    // The last figure is offense minus defense, 96.5 - 90.6 = 5.9, and it turns negative when a
    // team allows more than it scores.
    EXPECT_EQ(TextAt(page, 5, 1, 33), "Boston         96.5   90.6    5.9");
    EXPECT_EQ(TextAt(page, 6, 1, 33), "New York       94.2   96.3   -2.1");
    EXPECT_EQ(TextAt(page, 7, 1, 33), "Denver          0.0    0.0    0.0");
}

TEST(TeamReports, ComparisonOfMoreThanFifteenTeamsTakesTwoColumnsOnTheScreenAndOneListOnPaper) {
    ReportRun f;
    std::vector<TeamSpec> east, west;
    for (int t = 1; t <= 12; ++t) east.push_back({"East" + std::to_string(t)});
    // The numbering runs on from EAST, so the number in a name is also the team's record number
    // and its place in the list.
    for (int t = 13; t <= 17; ++t) west.push_back({"West" + std::to_string(t)});
    BuildOrganization(f, {LeagueSpec{"BIG", {DivisionSpec{"EAST", east}, DivisionSpec{"WEST", west}}}});
    for (int t = 1; t <= 17; ++t) {
        TeamArrays team = ReadTeam(f, t);
        // Team t averages 100 + t against 100, so the difference on each line must equal the
        // team's number.
        team.teamValues[static_cast<std::size_t>(teamValue::offenseGames + teamStat::pointsAvg)] = 100.0f + t;
        team.teamValues[static_cast<std::size_t>(teamValue::defenseGames + teamStat::pointsAvg)] = 100.0f;
        SaveTeam(f.files, dataPath, team, t);
    }
    f.Choose(compare);
    f.Choose(screen);
    f.Type(keyReturn);
    f.Choose(compare);
    f.Choose(printer);
    f.Choose(done);
    ShowTeamReports(f.app);
    ASSERT_EQ(f.pages.size(), 1u);
    const ScreenBuffer& page = f.pages[0];
    EXPECT_EQ(TextAt(page, 4, 41, 32), "TEAM           OFF    DEF    DIF");
    // The left column holds 15 teams in rows 5 to 19. The sixteenth starts again at row 5 in
    // column 41.
    EXPECT_EQ(TextAt(page, 19, 1, 33), "West15        115.0  100.0   15.0");
    EXPECT_EQ(TextAt(page, 5, 41, 33), "West16        116.0  100.0   16.0");
    EXPECT_EQ(TextAt(page, 6, 41, 33), "West17        117.0  100.0   17.0");
    EXPECT_EQ(TextAt(page, 7, 41, 33), std::string(33, ' '));
    std::string printed = f.Printed();
    // The last team's line is followed directly by the form feed, still at the indent of the
    // single list.
    EXPECT_NE(printed.find(std::string(17, ' ') + "West17            117.0      100.0       17.0\r\n\x0C\r\n"),
              std::string::npos);
}

TEST(TeamReports, ALeagueWithoutDivisionsGetsTheNoticeButStillCompares) {
    ReportRun f;
    BuildReportLeague(f);
    // Only the count in memory is cleared. The teams built above stay on file.
    f.app.leagues.leagueTable[1].divisionCount = 0;
    f.Choose(offense);
    f.Choose(printer);
    f.Type(keyReturn);   // the notice
    f.Choose(defense);
    f.Choose(screen);
    f.Type(keyReturn);
    f.Choose(compare);
    f.Choose(printer);
    f.Choose(done);
    ShowTeamReports(f.app);
    EXPECT_EQ(f.MessagesShown("*** NOTICE *** No Division In This League...  Press [RETURN] to Continue"), 2);
    EXPECT_TRUE(f.pages.empty());
    EXPECT_NE(f.Printed().find("OFFENSE/DEFENSE SCORING COMPARISON"), std::string::npos);
    // Both division reports carry this word in their title and the comparison does not, so its
    // absence shows that offense printed nothing.
    EXPECT_EQ(f.Printed().find("STATS"), std::string::npos);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(TeamReports, APrinterWithoutPowerShowsTheMessageForEveryStepAndFinishes) {
    ReportRun f;
    BuildReportLeague(f);
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // EAST: 2 title lines, wide print, 2 empty lines, 4 headings, 2 teams, normal print; WEST:
    // wide print, 2 lines, 4 headings, 1 team, normal print; the form feed.
    const int outputSteps = (2 + 1 + 2 + 4 + 2 + 1) + (1 + 2 + 4 + 1 + 1) + 1;
    f.Choose(offense);
    f.Choose(printer);
    f.Returns(outputSteps);
    f.Choose(done);
    ShowTeamReports(f.app);
    EXPECT_EQ(f.MessagesShown(noPowerMessage), outputSteps);
    EXPECT_TRUE(f.keys.script.empty());
    // The last wait is at the report menu, so the messages used up exactly the Returns meant for
    // them.
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 48), "Offense     Defense     Compare     Done        ");
}

}  // namespace
