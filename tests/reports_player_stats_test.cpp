// The Player report: the statistics sheets of one team or all, on the screen and on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reports/player_stats.h"
#include "tests/report_league.h"

namespace {

using namespace reportleague;

// "Actual" or "League", "One Team" or "All", the team's position for One Team, the device.
void ScriptSheets(ReportRun& f, int basis, int scope, int position, int device) {
    // The whole dialogue is queued before the report starts, in the order its menus ask: basis 1
    // is Actual and 2 League, scope 1 is One Team and 2 All, device 1 is the screen and 2 paper.
    f.Choose(basis);
    f.Choose(scope);
    // Only One Team asks for a team, so the callers that choose All pass position 0 and it is
    // never read.
    if (scope == 1) {
        // The team list opens on its first entry, so position 2 needs one Down before Return and
        // position 1 needs none.
        for (int i = 1; i < position; ++i) f.Type(keyDown);
        f.Type(keyReturn);
    }
    f.Choose(device);
}

// Each printed team sheet ends in one form feed, so this count is the number of sheets.
int FormFeeds(const std::string& printed) {
    return static_cast<int>(std::count(printed.begin(), printed.end(), '\x0C'));
}

TEST(PlayerStats, PrintedLeagueSheetWithTeamTotalsMatchesTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 2, 1, 1, 2);
    // The third choice is Done. The report returns to its first menu after a sheet, so the script
    // must end with this or the run would still be waiting for a key.
    f.Choose(3);
    // A marker put on the screen before the run: if printing redrew or cleared the screen, it
    // would be gone afterwards.
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    ShowPlayerStats(f.app);
    ExpectGolden(f.Printed(), "statistics_sheet_league.txt");
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");   // paper leaves the main screen as it was
    // An empty script proves that the report asked for exactly the queued keys, with no prompt
    // skipped.
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(PlayerStats, PrintedActualSheetShowsDashesAndNoTeamTotals) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 1, 1, 2, 2);   // New York
    f.Choose(3);
    ShowPlayerStats(f.app);
    ExpectGolden(f.Printed(), "statistics_sheet_actual.txt");
    // The label of the totals must be missing altogether, because team totals belong to the league
    // figures only.
    EXPECT_EQ(f.Printed().find("OFFENSE"), std::string::npos);
}

TEST(PlayerStats, ScreenLeagueSheetHasThreePagesAndTheMainScreenComesBack) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 2, 1, 1, 1);
    // One Return for each page. They must be queued before Done, since the pages pause before the
    // menu comes back.
    f.Returns(3);
    f.Choose(3);
    ShowPlayerStats(f.app);
    ASSERT_EQ(f.pages.size(), 3u);
    const ScreenBuffer& counting = f.pages[0];
    EXPECT_EQ(TextAt(counting, 1, 1, 27), "TEAM: Celtics       5 - 3  ");
    EXPECT_EQ(TextAt(counting, 1, 68, 12), "LEAGUE STATS");
    EXPECT_EQ(TextAt(counting, 3, 22, 15), "-FIELD-   -3PT-");
    EXPECT_EQ(TextAt(counting, 4, 1, 6), "PLAYER");
    EXPECT_EQ(TextAt(counting, 4, 13, 53), "GM  MIN  FGM  FGA FGM FGA  FTM  FTA  REB  AST PFS STL");
    EXPECT_EQ(TextAt(counting, 4, 68, 11), "TO BLK  PTS");
    EXPECT_EQ(TextAt(counting, 5, 1, 11), "L.Bird     ");
    // This name stands without an initial: its tenth letter is a lower case b, so the whole last
    // name fills the eleven columns.
    EXPECT_EQ(TextAt(counting, 6, 1, 11), "Abdul-Jabba");
    // Each piece is one figure with its blanks, so a wrong width shifts all that follow. The
    // points agree with the shots: 80 field goals, 6 of them threes, and 40 free throws give 160 +
    // 6 + 40 = 206.
    EXPECT_EQ(TextAt(counting, 5, 13, 67),
              std::string(" 8 ") + " 300 " + "  80 " + " 160 " + "  6 " + " 15 " + "  40 " + "  45 " + "  80 " +
                  "  55 " + " 20 " + " 12 " + " 25 " + "  6 " + " 206 ");
    EXPECT_EQ(RowText(counting, 9), std::string(80, ' '));   // four players, then nothing
    EXPECT_EQ(CellAt(counting, 5, 1).attr, Attr(14, 1));
    EXPECT_EQ(CellAt(counting, 4, 13).attr, Attr(7, 1));

    const ScreenBuffer& averages = f.pages[1];
    EXPECT_EQ(TextAt(averages, 1, 68, 12), "LEAGUE STATS");
    EXPECT_EQ(TextAt(averages, 3, 14, 53), "FG    3PT   FT   - REBOUND -   -REBOUND AVG- AST  STL");
    EXPECT_EQ(TextAt(averages, 3, 69, 12), "BLK  -SCORE-");
    EXPECT_EQ(TextAt(averages, 4, 14, 49), "PCT.  PCT.  PCT. OFF DEF  TOT  OFF  DEF  TOT AVG.");
    EXPECT_EQ(TextAt(averages, 4, 64, 17), "AVG. AVG. AVG. HI");
    // These agree with the first page over 8 games: 80 of 160 is 0.500, 55 assists give 6.875,
    // shown as 6.9, and 206 points give 25.75, shown as 25.8.
    EXPECT_EQ(TextAt(averages, 5, 13, 68),
              std::string("0.500 ") + "0.400 " + "0.889 " + " 15 " + " 65 " + "  80 " + " 1.9 " + " 8.1 " +
                  "10.0 " + " 6.9 " + "1.50 " + "0.75 " + "25.8 " + "38");

    const ScreenBuffer& totals = f.pages[2];
    EXPECT_EQ(TextAt(totals, 3, 16, 32), "- 3 PT -            - REBOUNDS -");
    EXPECT_EQ(TextAt(totals, 4, 6, 48), "FGM  FGA  FGM  FGA  FTM  FTA  OFF  DEF  TOT  AST");
    EXPECT_EQ(TextAt(totals, 4, 56, 22), "PFS  STL  TO  BLK  PTS");
    EXPECT_EQ(TextAt(totals, 5, 1, 3), "OFF");
    EXPECT_EQ(TextAt(totals, 7, 1, 3), "DEF");
    // Offense takes rows 5 and 6, totals above percentages, and defense rows 7 and 8. The
    // percentages checked below come from this row: 300 of 640 is 0.469, 20 of 60 is 0.333 and 150
    // of 190 is 0.789.
    EXPECT_EQ(TextAt(totals, 5, 5, 75),
              std::string(" 300 ") + " 640 " + "  20 " + "  60 " + " 150 " + " 190 " + "  90 " + " 250 " + " 340 " +
                  " 200 " + " 170 " + "  50 " + " 130 " + " 45 " + " 96.5 ");
    EXPECT_EQ(TextAt(totals, 6, 6, 17), "Field Goal Pct. -");
    EXPECT_EQ(TextAt(totals, 6, 24, 5), "0.469");
    EXPECT_EQ(TextAt(totals, 6, 32, 14), "3 Point Pct. -");
    EXPECT_EQ(TextAt(totals, 6, 47, 5), "0.333");
    EXPECT_EQ(TextAt(totals, 6, 55, 17), "Free Throw Pct. -");
    EXPECT_EQ(TextAt(totals, 6, 73, 5), "0.789");
    EXPECT_EQ(TextAt(totals, 8, 24, 5), "0.431");
    EXPECT_EQ(TextAt(totals, 7, 5, 5), " 280 ");
    EXPECT_EQ(CellAt(totals, 5, 1).attr, Attr(14, 1));

    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");   // the main screen again after the screen sheet
    EXPECT_TRUE(f.keys.script.empty());
}

// Actual figures have no page of team totals, which leaves the counting page and the averages
// page.
TEST(PlayerStats, ScreenActualSheetHasTwoPagesWithDashesForUnrecordedFigures) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 1, 1, 1, 1);
    f.Returns(2);
    f.Choose(3);
    ShowPlayerStats(f.app);
    ASSERT_EQ(f.pages.size(), 2u);
    EXPECT_EQ(TextAt(f.pages[0], 1, 1, 29), "TEAM: Celtics       62 - 20  ");
    EXPECT_EQ(TextAt(f.pages[0], 1, 68, 12), "ACTUAL STATS");
    // Cousy, slot 3: no steals, turnovers or blocks recorded.
    EXPECT_EQ(TextAt(f.pages[0], 7, 1, 11), "B.Cousy    ");
    EXPECT_EQ(TextAt(f.pages[0], 7, 63, 17), "--- " "--- " "--- " "1316 ");
    // The 380 total rebounds and their average stay although the offensive and defensive split is
    // unrecorded. Steal and block averages turn into dashes with their totals, and the high game
    // has a shorter dash of two.
    EXPECT_EQ(TextAt(f.pages[1], 7, 31, 50),
              std::string("--- ") + "--- " + " 380 " + "---- " + "---- " + " 5.1 " + " 6.8 " + "---- " + "---- " +
                  "17.5 " + "--");
}

TEST(PlayerStats, AllTeamsOnPaperIsOneJobWithAPagePerTeam) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 2, 2, 0, 2);
    f.Choose(3);
    ShowPlayerStats(f.app);
    std::string printed = f.Printed();
    EXPECT_EQ(FormFeeds(printed), 3);
    // The first title of any kind is the Celtics' one, so no other sheet comes before it.
    EXPECT_EQ(printed.find("TEAM: Celtics"), printed.find("TEAM: "));
    EXPECT_LT(printed.find("TEAM: Celtics"), printed.find("TEAM: Knicks"));
    EXPECT_LT(printed.find("TEAM: Knicks"), printed.find("TEAM: Nuggets"));
    // Denver has played no league game: headings, its two players at zero, zero totals.
    std::string denver = printed.substr(printed.find("TEAM: Nuggets"));
    EXPECT_NE(denver.find("D.Issel      0    0 "), std::string::npos);
    EXPECT_NE(denver.find("OFFENSE     0    0 0.000"), std::string::npos);
    // The sheet of the one team starts with its own print codes: wide, lines, normal, form feed.
    EXPECT_EQ(printed.substr(0, 3), "\x0F\r\n");
    EXPECT_EQ(printed.substr(printed.size() - 6), "\x12\r\n\x0C\r\n");
}

TEST(PlayerStats, AllTeamsOnTheScreenPausesOnEveryPageOfEveryTeam) {
    ReportRun f;
    BuildReportLeague(f);
    ScriptSheets(f, 1, 2, 0, 1);
    f.Returns(6);
    f.Choose(3);
    ShowPlayerStats(f.app);
    // Three teams with two pages each, so a team's first page has an even index: 0, 2 and 4.
    ASSERT_EQ(f.pages.size(), 6u);
    EXPECT_EQ(TextAt(f.pages[0], 1, 1, 13), "TEAM: Celtics");
    EXPECT_EQ(TextAt(f.pages[2], 1, 1, 12), "TEAM: Knicks");
    EXPECT_EQ(TextAt(f.pages[4], 1, 1, 13), "TEAM: Nuggets");
    EXPECT_EQ(TextAt(f.pages[4], 1, 68, 12), "ACTUAL STATS");
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(PlayerStats, APrinterWithoutPowerShowsTheMessageForEveryStepAndFinishes) {
    ReportRun f;
    BuildReportLeague(f);
    // The folder does not exist, so the output file cannot be opened and every output step fails.
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // Wide print, 3 blank lines, title, empty line, 2 headings, 4 players, 6 lines of totals,
    // normal print, form feed.
    const int outputSteps = 1 + 3 + 2 + 2 + 4 + 6 + 2;
    ScriptSheets(f, 2, 1, 1, 2);
    // Each failed step shows a message that waits for its own Return, here 1 + 3 + 2 + 2 + 4 + 6 +
    // 2 = 20 of them. The number must change whenever the sheet gains or loses a line.
    f.Returns(outputSteps);
    f.Choose(3);
    ShowPlayerStats(f.app);
    EXPECT_EQ(f.MessagesShown(noPowerMessage), outputSteps);
    EXPECT_TRUE(f.keys.script.empty());
    // The last wait is at the first menu again, so the failures did not break off the report.
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 30), "Actual      League      Done  ");
}

}  // namespace
