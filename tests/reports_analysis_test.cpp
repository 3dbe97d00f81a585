// The performance analysis as the user meets it: the analysis menu, the team pick, the device
// choice, the screen page and the printed page.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "reports/analysis.h"
#include "shell/menus.h"
#include "shell/screen_toolkit.h"
#include "tests/league_builder.h"
#include "tests/report_run.h"

namespace {

using Figures = std::initializer_list<std::pair<int, float>>;   // block position, value

// Gives a player of the built organization a name and a known season. The record is read, changed
// and saved back, so BuildOrganization has to run first, and whatever else the record holds stays
// as it was.
void SetPlayer(ReportRun& f, int record, const std::string& first, const std::string& last, Figures actual,
               Figures league) {
    PlayerArrays player = ReadPlayer(f, record);
    player.text[playerText::firstName] = first;
    player.text[playerText::lastName] = last;
    // Both blocks are cleared before the given figures go in, so nothing the organization builder
    // wrote can leak into a rate and a figure that is not listed counts as zero.
    for (int pos = 1; pos <= 28; ++pos) {
        player.values[static_cast<std::size_t>(playerValue::actualBase + pos)] = 0;
        player.values[static_cast<std::size_t>(playerValue::leagueBase + pos)] = 0;
    }
    for (auto [pos, value] : actual) player.values[static_cast<std::size_t>(playerValue::actualBase + pos)] = value;
    for (auto [pos, value] : league) player.values[static_cast<std::size_t>(playerValue::leagueBase + pos)] = value;
    SavePlayer(f.files, reportDataPath, player, record);
}

using namespace statPos;

// Phila's roster covers the guards of all three analyses: a full season, a player without
// league minutes, one who shot only threes in the league, a historical season without
// offensive rebounds, steals, blocks and turnovers, and one without assists. Slot 6's lowercase
// name ends the list, so slot 7 is never shown.
void BuildGoldenTeam(ReportRun& f) {
    // Phila's seven players take records 1 to 7 in roster order, which is what lets the calls
    // below address its slots by record number.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 7}, {"Boston", 1}}}}}});
    // Has minutes and assists on both sides, so no rate is dashed: 1600/3000 = 0.533 shots per
    // minute against 380/700 = 0.543 in the league. The lowercase tenth letter makes the last name
    // stand without an initial.
    SetPlayer(f, 1, "Kareem  ", "Abdul-Jabba",
              {{games, 80}, {minutes, 3000}, {fieldGoalsMade, 900}, {fieldGoalsAttempted, 1600}, {fieldGoalPct, 0.563f},
               {threePointersAttempted, 2}, {offensiveRebounds, 200}, {defensiveRebounds, 600}, {totalRebounds, 800},
               {assists, 300}, {steals, 80}, {turnovers, 250}, {blocks, 150}, {points, 2200}},
              {{games, 20}, {minutes, 700}, {fieldGoalsMade, 200}, {fieldGoalsAttempted, 380}, {fieldGoalPct, 0.526f},
               {threePointersMade, 1}, {threePointersAttempted, 4}, {threePointPct, 0.25f}, {offensiveRebounds, 50},
               {defensiveRebounds, 140}, {totalRebounds, 190}, {assists, 70}, {steals, 15}, {turnovers, 60},
               {blocks, 35}, {points, 480}});
    SetPlayer(f, 2, "Mike    ", "Dunleavy   ",
              {{games, 70}, {minutes, 1500}, {fieldGoalsMade, 250}, {fieldGoalsAttempted, 560}, {fieldGoalPct, 0.446f},
               {threePointersMade, 40}, {threePointersAttempted, 110}, {threePointPct, 0.364f}, {offensiveRebounds, 30},
               {defensiveRebounds, 90}, {totalRebounds, 120}, {assists, 450}, {steals, 60}, {turnovers, 150},
               {blocks, 5}, {points, 650}},
              {});
    // The 50 league shots are 50 threes, which leaves no two-point attempts to divide by, so that
    // percentage comes out as 0.000.
    SetPlayer(f, 3, "Dale    ", "Ellis      ",
              {{games, 75}, {minutes, 2400}, {fieldGoalsMade, 600}, {fieldGoalsAttempted, 1200}, {fieldGoalPct, 0.5f},
               {threePointersMade, 100}, {threePointersAttempted, 250}, {threePointPct, 0.4f}, {offensiveRebounds, 90},
               {defensiveRebounds, 200}, {totalRebounds, 290}, {assists, 160}, {steals, 70}, {turnovers, 120},
               {blocks, 10}, {points, 1500}},
              {{games, 5}, {minutes, 100}, {fieldGoalsMade, 20}, {fieldGoalsAttempted, 50}, {fieldGoalPct, 0.4f},
               {threePointersMade, 20}, {threePointersAttempted, 50}, {threePointPct, 0.4f}, {totalRebounds, 8},
               {assists, 4}, {turnovers, 2}, {points, 60}});
    // The -1 figures dash columns on the actual side only. Total rebounds are recorded, so
    // 1750/3500 = 0.500 still appears next to the dashed offensive and defensive columns.
    SetPlayer(f, 4, "Bill    ", "Russell    ",
              {{games, 78}, {minutes, 3500}, {fieldGoalsMade, 500}, {fieldGoalsAttempted, 1100}, {fieldGoalPct, 0.455f},
               {offensiveRebounds, -1}, {defensiveRebounds, -1}, {totalRebounds, 1750}, {assists, 350}, {steals, -1},
               {turnovers, -1}, {blocks, -1}, {points, 1300}},
              {{games, 20}, {minutes, 800}, {fieldGoalsMade, 100}, {fieldGoalsAttempted, 200}, {fieldGoalPct, 0.5f},
               {offensiveRebounds, 100}, {defensiveRebounds, 300}, {totalRebounds, 400}, {assists, 80}, {steals, 20},
               {turnovers, 40}, {blocks, 60}, {points, 240}});
    // Without assists the per-assist columns show 0.00 and not dashes, since the minutes are
    // there.
    SetPlayer(f, 5, "Rookie  ", "Zero       ",
              {{games, 10}, {minutes, 400}, {fieldGoalsMade, 30}, {fieldGoalsAttempted, 80}, {fieldGoalPct, 0.375f},
               {totalRebounds, 20}, {turnovers, 10}, {points, 70}},
              {{games, 3}, {minutes, 100}, {fieldGoalsAttempted, 10}, {turnovers, 3}});
    SetPlayer(f, 6, "Keith   ", "van Horn   ", {{minutes, 1000}}, {{minutes, 100}});
    // This slot has a capital and minutes of its own, so it would appear if the list merely
    // skipped the lowercase name instead of ending at it.
    SetPlayer(f, 7, "Bill    ", "Walton     ", {{minutes, 1000}}, {{minutes, 100}});
}

// A position in the analysis menu, counted from 1, and the file in tests/golden/ that its printout
// has to equal.
struct AnalysisPrintCase {
    const char* name;
    int menuItem;
    const char* golden;
};

class AnalysisPrint : public ::testing::TestWithParam<AnalysisPrintCase> {};

// Runs one analysis from the menu to the printer. The keys are queued before ShowAnalysis starts,
// in the order it will ask for them: analysis, team, device, then Done in the menu that comes
// back. An extra or missing prompt would shift the rest of the script.
TEST_P(AnalysisPrint, PrintedPageMatchesTheGoldenFile) {
    ReportRun f;
    BuildGoldenTeam(f);
    // A marker put up before the run, so that row 1 tells afterwards whether the report drew over
    // it.
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    f.Choose(GetParam().menuItem);
    f.Type(keyReturn);   // the first team, Phila
    f.Choose(2);         // Printer
    f.Choose(4);         // Done
    ShowAnalysis(f.app);
    // The ASSERT inside ExpectGolden leaves only that function, so the checks below run even when
    // the golden file is missing.
    ExpectGolden(f.Printed(), GetParam().golden);
    // An empty script shows that the run went on until it had taken the last queued key.
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");   // a printed report leaves the main screen alone
    // While it printed, row 25 said so; the last wait is the analysis menu again.
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 48), "Shooting    RB/DEF      Passing     Done        ");
}

// Covers menu items 1 to 3; item 4 is Done and prints nothing.
INSTANTIATE_TEST_SUITE_P(Analysis, AnalysisPrint,
                         ::testing::Values(AnalysisPrintCase{"shooting", 1, "analysis_scoring.txt"},
                                           AnalysisPrintCase{"reboundDefense", 2, "analysis_rebound.txt"},
                                           AnalysisPrintCase{"passing", 3, "analysis_passing.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the passing analysis onto the screen. The page is checked in the copy that ReportRun
// takes at the Return pause, because the main screen has been drawn over it by the time
// ShowAnalysis returns.
TEST(Analysis, ScreenPageShowsTheHeadingsAndTheRowsInBold) {
    ReportRun f;
    BuildGoldenTeam(f);
    f.Choose(3);         // Passing
    f.Type(keyReturn);   // Phila
    f.Choose(1);         // Screen
    f.Type(keyReturn);   // the page
    f.Choose(4);
    ShowAnalysis(f.app);
    // Without a captured page pages[0] would not exist, so the test has to stop here.
    ASSERT_EQ(f.pages.size(), 1u);
    const ScreenBuffer& page = f.pages[0];
    EXPECT_EQ(TextAt(page, 1, 1, 19), "TEAM: Phila        ");
    EXPECT_EQ(TextAt(page, 3, 1, 12), std::string(12, ' '));
    EXPECT_EQ(TextAt(page, 3, 13, 65), "----------- ACTUAL ------------   ----------- LEAGUE ------------");
    EXPECT_EQ(TextAt(page, 4, 13, 63), "SHOTS  AST   TO   SHOTS    TO     SHOTS  AST   TO   SHOTS    TO");
    EXPECT_EQ(TextAt(page, 5, 13, 64), "P/MIN P/MIN P/MIN P/AST  P/AST    P/MIN P/MIN P/MIN P/AST  P/AST");
    EXPECT_EQ(TextAt(page, 5, 1, 12), "PLAYER      ");
    // On the screen the actual columns start right at column 13, the league ones directly after.
    EXPECT_EQ(RowText(page, 6), "Abdul-Jabba 0.533 0.100 0.083   5.33   0.83   0.543 0.100 0.086   5.43   0.86   ");
    // The name takes 12 columns and each half 34, which fills the 80 exactly, so position 46 is
    // where the league half begins. Slot n stands in row n + 5. The figures are 560/1500 = 0.373,
    // 560/450 = 1.24 and 150/450 = 0.33.
    EXPECT_EQ(RowText(page, 7).substr(0, 46), "M.Dunleavy  0.373 0.300 0.100   1.24   0.33   ");
    EXPECT_EQ(RowText(page, 7).substr(46), "----- ----- ----- ------ ------   ");
    // Shots per assist remain, 1100/350 = 3.14, while turnovers of -1 dash both columns that need
    // them.
    EXPECT_EQ(RowText(page, 9).substr(0, 46), "B.Russell   0.314 0.100 -----   3.14 ------   ");
    EXPECT_EQ(RowText(page, 10).substr(0, 46), "R.Zero      0.200 0.000 0.025   0.00   0.00   ");
    EXPECT_EQ(RowText(page, 11), std::string(80, ' '));   // van Horn ends the list
    const std::uint8_t normal = Attr(7, 1), bold = Attr(14, 1);
    EXPECT_EQ(CellAt(page, 1, 1).attr, normal);
    EXPECT_EQ(CellAt(page, 3, 13).attr, normal);
    EXPECT_EQ(CellAt(page, 5, 1).attr, normal);
    EXPECT_EQ(CellAt(page, 6, 1).attr, bold);
    // Column 80 of the last player row holds a blank, so its attribute shows that the bold runs to
    // the edge of the screen.
    EXPECT_EQ(CellAt(page, 10, 80).attr, bold);
    EXPECT_EQ(TextAt(page, 25, 23, 32), pressReturnPrompt);

    // Back at the menu the main screen is drawn again.
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");
    // These look at the live screen and not at the saved page; the league and a team name show
    // that more than the background lines came back.
    EXPECT_EQ(f.At(8, 21, 3), "PRO");
    EXPECT_EQ(f.At(9, 35, 6), "Boston");
    EXPECT_TRUE(f.keys.script.empty());
}

// Two reports in one ShowAnalysis call, the team without players first. The second pick starts
// from the first team again, since Phila is reached with Return alone after Boston had been
// chosen.
TEST(Analysis, ThePickedTeamIsAnalysedAndAnEmptyRosterShowsOnlyTheHeadings) {
    ReportRun f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}, {"Boston", 0}}}}}});
    f.Choose(2);       // RB/DEF
    f.Type(keyDown);   // Boston
    f.Type(keyReturn);
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(1);       // Shooting, Phila: the rows of the roster before are not left over
    f.Type(keyReturn);
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(4);
    ShowAnalysis(f.app);
    ASSERT_EQ(f.pages.size(), 2u);
    EXPECT_EQ(TextAt(f.pages[0], 1, 1, 12), "TEAM: Boston");
    EXPECT_EQ(TextAt(f.pages[0], 4, 13, 5), " ORB ");
    // Row 5 is the last heading line, so an empty roster has to leave rows 6 to 24 blank.
    for (int row = 6; row <= 24; ++row) EXPECT_EQ(RowText(f.pages[0], row), std::string(80, ' ')) << row;
    EXPECT_EQ(TextAt(f.pages[1], 1, 1, 11), "TEAM: Phila");
    // The organization builder supplies these names; with two players in Phila, row 8 has to be
    // blank.
    EXPECT_EQ(TextAt(f.pages[1], 6, 1, 12), "F.Last1     ");
    EXPECT_EQ(TextAt(f.pages[1], 7, 1, 12), "F.Last2     ");
    EXPECT_EQ(RowText(f.pages[1], 8), std::string(80, ' '));
}

// The menus are nested, so the last two choices leave them from the inside out: item 4 is Done in
// the analysis menu and item 7 in the reports menu.
TEST(Analysis, AnalyzeOfTheReportsMenuOpensTheAnalysisMenu) {
    ReportRun f;
    BuildGoldenTeam(f);
    f.Choose(5);   // Analyze
    f.Choose(4);   // Done
    f.Choose(7);   // Done
    RunReportsMenu(f.app);
    EXPECT_GT(f.MessagesShown("Shooting    RB/DEF      Passing     Done"), 0);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(Analysis, ALeagueEntryOutsideTheTeamFileIsRefusedWithAMessage) {
    ReportRun f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 2}}}}}});
    // The entry is spoiled in memory after the organization is built, so the team can still be
    // picked and the refusal comes only when its record is wanted. The analysis menu then returns
    // without a device choice, which is why the script holds none.
    f.app.leagues.leagueTable[1].teamRecord[1] = 0;
    f.Choose(1);
    f.Type(keyReturn);
    f.Type(keyReturn);   // the message
    f.Choose(4);
    ShowAnalysis(f.app);
    EXPECT_EQ(f.MessagesShown("*** ERROR *** Bad Team Record Number In List...  Press [RETURN] to Continue"), 1);
    EXPECT_TRUE(f.pages.empty());
    // Neither a page nor a printer file may exist: the refusal comes before any output starts.
    EXPECT_FALSE(std::filesystem::exists(f.dir.path / "LPT1.TXT"));
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(Analysis, APrinterWithoutPowerShowsTheMessageForEveryStepAndFinishes) {
    ReportRun f;
    BuildGoldenTeam(f);
    // The test never creates this folder, so the printer file cannot be opened, and the report
    // shows that as a printer without power.
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // 8 heading lines, 5 players, the form feed.
    const int outputSteps = 8 + 5 + 1;
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(2);
    // A failed step does not cancel the report: it waits for Return and the next step is tried, so
    // 14 steps need 14 Returns. With one too few, the choice of Done below would be spent on a
    // message.
    for (int i = 0; i < outputSteps; ++i) f.Type(keyReturn);
    f.Choose(4);
    ShowAnalysis(f.app);
    // The count depends on BuildGoldenTeam: another listed player or heading line means another
    // message and another Return in the script.
    EXPECT_EQ(f.MessagesShown(noPowerToPrinter), outputSteps);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 8), "Shooting");
}

}  // namespace
