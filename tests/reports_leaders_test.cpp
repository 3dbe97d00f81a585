// The Leaders report through its menus: compiled once per source, four screen pages, one printed
// page.
#include <gtest/gtest.h>

#include <string>

#include "reports/leaders.h"
#include "tests/report_league.h"

namespace {

using namespace reportleague;

constexpr int actualChoice = 1, leagueChoice = 2, done = 3;
constexpr int screen = 1, printer = 2;

TEST(LeadersReport, PrintedLeagueLeadersMatchTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    f.Choose(leagueChoice);
    f.Choose(printer);
    f.Choose(done);
    ShowLeaders(f.app);
    ExpectGolden(f.Printed(), "leaders_league.txt");
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(LeadersReport, PrintedActualLeadersMatchTheGoldenFile) {
    ReportRun f;
    BuildReportLeague(f);
    f.Choose(actualChoice);
    f.Choose(printer);
    f.Choose(done);
    ShowLeaders(f.app);
    std::string printed = f.Printed();
    ExpectGolden(printed, "leaders_actual.txt");
    // Reed's 299 field goals keep him out of FG. PCT.; his 70 games are enough for scoring.
    EXPECT_EQ(printed.find("Reed        NYK   299"), std::string::npos);
    EXPECT_NE(printed.find("Reed        NYK  70   798  11.4\r\n"), std::string::npos);
}

TEST(LeadersReport, ScreenShowsFourPagesOfTwoCategories) {
    ReportRun f;
    BuildReportLeague(f);
    f.Choose(actualChoice);
    f.Choose(screen);
    f.Returns(4);
    f.Choose(done);
    ShowLeaders(f.app);
    ASSERT_EQ(f.pages.size(), 4u);
    const ScreenBuffer& first = f.pages[0];
    EXPECT_EQ(TextAt(first, 1, 1, 22), "LEADERS:  ACTUAL STATS");
    EXPECT_EQ(TextAt(first, 4, 1, 31), "SCORING     TM    G   PTS  AVG.");
    EXPECT_EQ(TextAt(first, 4, 45, 34), "FG. PCT.    TM    FGM   FGA   PCT.");
    EXPECT_EQ(TextAt(first, 5, 1, 32), std::string(31, '-') + " ");
    EXPECT_EQ(TextAt(first, 5, 45, 35), std::string(34, '-') + " ");
    EXPECT_EQ(TextAt(first, 6, 1, 31), "English     DEN  82  2210  27.0");
    EXPECT_EQ(TextAt(first, 6, 45, 34), "Abdul-Jabba BOS   800  1400  0.571");
    EXPECT_EQ(TextAt(first, 14, 1, 31), "Reed        NYK  70   798  11.4");
    EXPECT_EQ(TextAt(first, 14, 45, 34), std::string(34, ' '));   // Reed's 299 field goals are not enough
    EXPECT_EQ(CellAt(first, 6, 1).attr, Attr(14, 1));
    EXPECT_EQ(CellAt(first, 4, 1).attr, Attr(7, 1));
    const std::string headings[4][2] = {{"SCORING", "FG. PCT."},
                                        {"3-PT. PCT.", "FT. PCT."},
                                        {"REBOUNDING", "ASSISTS"},
                                        {"STEALS", "BLOCKS"}};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(TextAt(f.pages[static_cast<std::size_t>(p)], 4, 1, static_cast<int>(headings[p][0].size())), headings[p][0]);
        EXPECT_EQ(TextAt(f.pages[static_cast<std::size_t>(p)], 4, 45, static_cast<int>(headings[p][1].size())), headings[p][1]);
        EXPECT_EQ(TextAt(f.pages[static_cast<std::size_t>(p)], 1, 1, 22), "LEADERS:  ACTUAL STATS");
    }
    // 3-PT. PCT. has one qualifier in the actual figures (25 made): one row, the rest blank.
    const ScreenBuffer& shooting = f.pages[1];
    EXPECT_EQ(TextAt(shooting, 6, 1, 34), "Bird        BOS    58   168  0.345");
    EXPECT_EQ(TextAt(shooting, 7, 1, 44), std::string(44, ' '));
    // Steals: the six players whose steals were recorded; the others never enter.
    const ScreenBuffer& defense = f.pages[3];
    EXPECT_EQ(TextAt(defense, 6, 1, 31), "Frazier     NYK  77   140  1.82");
    EXPECT_EQ(TextAt(defense, 11, 1, 31), "Issel       DEN  80    70  0.88");
    EXPECT_EQ(TextAt(defense, 12, 1, 31), std::string(31, ' '));
    EXPECT_EQ(TextAt(defense, 6, 45, 31), "Abdul-Jabba BOS  80   230  2.88");
    // Back at the menu: the main screen, drawn again.
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");
}

TEST(LeadersReport, TheSameSourceIsCompiledOnceWhileTheMenuStaysOpen) {
    ReportRun f;
    BuildReportLeague(f);
    int devices = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        f.waits.push_back(s);
        // Bird is renamed in the file once the first compile is done.
        if (TextAt(s, 25, 1, 6) == "Screen" && ++devices == 1)
            EditPlayerName(f, 1, "Renamed");
    };
    f.Choose(actualChoice);
    f.Choose(printer);
    f.Choose(actualChoice);   // the lists of the first compile
    f.Choose(printer);
    f.Choose(leagueChoice);   // compiled again from the files
    f.Choose(printer);
    f.Choose(done);
    ShowLeaders(f.app);
    std::string printed = f.Printed();
    std::size_t second = printed.find("LEADERS:  ACTUAL STATS", printed.find("LEADERS:  ACTUAL STATS") + 1);
    std::size_t league = printed.find("LEADERS:  LEAGUE STATS");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(league, std::string::npos);
    EXPECT_NE(printed.substr(second, league - second).find("Bird        BOS  82"), std::string::npos);
    EXPECT_EQ(printed.substr(second, league - second).find("Renamed"), std::string::npos);
    EXPECT_NE(printed.substr(league).find("Renamed     BOS   8"), std::string::npos);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(LeadersReport, AfterEitherDeviceTheMainScreenIsDrawnAgain) {
    for (int device : {screen, printer}) {
        ReportRun f;
        BuildReportLeague(f);
        f.Choose(leagueChoice);
        f.Choose(device);
        if (device == screen) f.Returns(4);
        f.Choose(done);
        ClearScreen(f.console);
        ShowLeaders(f.app);
        EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1") << device;
        EXPECT_EQ(f.At(8, 21, 3), "PRO") << device;
    }
}

TEST(LeadersReport, APrinterWithoutPowerShowsTheMessageForEveryStepAndFinishes) {
    ReportRun f;
    BuildReportLeague(f);
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // Three title lines, four pairs of 2 headings and 10 ranks, 2 blank lines between pairs,
    // the form feed.
    const int outputSteps = 3 + 4 * 12 + 3 * 2 + 1;
    f.Choose(leagueChoice);
    f.Choose(printer);
    f.Returns(outputSteps);
    f.Choose(done);
    ShowLeaders(f.app);
    EXPECT_EQ(f.MessagesShown(noPowerMessage), outputSteps);
    EXPECT_EQ(f.keys.beeps, outputSteps);
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(LeadersReport, ATeamListEntryOutsideThePoolReadsAsATeamWithoutPlayers) {
    ReportRun f;
    BuildReportLeague(f);
    // Boston's league entry is damaged; New York and Denver are still compiled.
    f.app.leagues.leagueTable[1].teamRecord[1] = 999;
    f.app.leagues.leagueTable[1].teamRecord[2] = -3;
    f.Choose(actualChoice);
    f.Choose(printer);
    f.Choose(done);
    ShowLeaders(f.app);
    std::string printed = f.Printed();
    EXPECT_EQ(printed.find("BOS"), std::string::npos);
    EXPECT_EQ(printed.find("NYK"), std::string::npos);
    EXPECT_NE(printed.find("English     DEN  82  2210  27.0"), std::string::npos);
}

}  // namespace
