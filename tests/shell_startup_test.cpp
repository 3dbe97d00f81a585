/*
 * Runs the whole organizer from title screen to Exit on scripted keys, against real files in the
 * temporary drive. Each test first lays out the files it needs, then scripts every key in the
 * order the screens will ask for them, then calls RunOrganizer. Screens that are gone by the end
 * are caught in the onWait hook, by counting waits or by recognising their text. The later tests
 * take away the configuration, the parameter file or the data folder and check how the program
 * ends or gets into Setup.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/program_end.h"
#include "shell/startup.h"
#include "tests/shell_fixture.h"

namespace {

// LEAGUE.DAT with one league of the given divisions and teams, plus their records.
void WriteLeague(ShellFixture& f, const std::string& name, int divisions, int teams) {
    // Record numbers equal positions: division d uses record d and team t uses record t. The
    // league is saved with these numbers first, and the division and team records they point to
    // are written after it.
    LeagueTables tables;
    tables.leagueCount = 1;
    for (int i = 1; i <= maxLeagues; ++i) tables.leagueTable[static_cast<std::size_t>(i)] = EmptyLeagueSlot();
    LeagueRecord& league = tables.leagueTable[1];
    league.leagueName = name;
    league.divisionCount = divisions;
    league.teamCount = teams;
    league.seasonLength = 5;
    league.quarterLength = 12;
    for (int d = 1; d <= divisions; ++d) league.divisionRecord[static_cast<std::size_t>(d)] = d;
    for (int t = 1; t <= teams; ++t) league.teamRecord[static_cast<std::size_t>(t)] = t;
    SaveLeagues(f.files, "C:\\DATA\\", tables);
    for (int d = 1; d <= divisions; ++d) {
        tables.divisionTable[static_cast<std::size_t>(d)].inUse = 1;
        tables.divisionTable[static_cast<std::size_t>(d)].divisionName = "DIV" + std::to_string(d);
    }
    SaveDivisions(f.files, "C:\\DATA\\", tables, 1);
    for (int t = 1; t <= teams; ++t) {
        TeamArrays team;
        // Element 0 of the text is left empty, as the fields count from 1. The town is the name
        // the main screen lists.
        team.teamText = {"", "TOWN" + std::to_string(t), "T" + std::to_string(t), "NICK"};
        team.teamValues[teamValue::inUse] = 1;
        SaveTeam(f.files, "C:\\DATA\\", team, t);
    }
}

TEST(Startup, EmptyLeagueFileShowsEmptyPanelAndReportsNeedALeague) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::array<std::string, 26> mainScreen;
    int waits = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // The first wait is the title screen and the second is the main menu bar, so the main
        // screen is copied at the second. Index 0 of the array stays unused to keep the row
        // numbers of the screen.
        if (++waits == 2)
            for (int r = 1; r <= 25; ++r) mainScreen[static_cast<std::size_t>(r)] = RowText(s, r);
    };
    f.Type(keyReturn);   // title screen
    f.Choose(2);         // Reports
    f.Type(keyReturn);   // the message
    f.Choose(6);         // Exit
    RunOrganizer(f.app);
    EXPECT_EQ(mainScreen[1].substr(0, 17), "BACKGROUND LINE 1");
    // Columns 20 to 31 of row 8 take in the place of the league name, which starts at column 21
    // when there is a league.
    EXPECT_EQ(mainScreen[8].substr(19, 12), std::string(12, ' '));
    EXPECT_EQ(mainScreen[25].substr(0, 8), "Change  ");
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_TRUE(f.keys.script.empty());
    // After Exit: 7 on 0 and a cleared screen.
    EXPECT_EQ(f.Row(1), std::string(80, ' '));
    EXPECT_EQ(f.AttrAt(1, 1), Attr(7, 0));
}

TEST(Startup, LeagueWithDivisionsButNoTeamsHasNoReports) {
    ShellFixture f;
    f.InstallProgramFiles();
    // Divisions alone are not enough: with no team, Reports must answer with one beep and a
    // message, which the Return after Choose(2) dismisses.
    WriteLeague(f, "ALPHA", 2, 0);
    std::string row25;
    f.keys.onWait = [&](const ScreenBuffer& s) { row25 = RowText(s, 25); };
    f.Type(keyReturn);
    f.Choose(2);
    f.Type(keyReturn);
    f.Choose(6);
    RunOrganizer(f.app);
    EXPECT_EQ(f.keys.beeps, 1);
}

TEST(Startup, MainScreenShowsTheLeaguePanel) {
    ShellFixture f;
    f.InstallProgramFiles();
    // Seventeen teams are two more than the first column holds, so teams 16 and 17 must appear at
    // the top of the second column, at rows 8 and 9 of column 49.
    WriteLeague(f, "ALPHA", 2, 17);
    ScreenBuffer seen;
    int waits = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (++waits == 2) seen = s;
    };
    f.Type(keyReturn);
    f.Choose(6);
    RunOrganizer(f.app);
    EXPECT_EQ(TextAt(seen, 8, 21, 11), "ALPHA      ");
    EXPECT_EQ(CellAt(seen, 8, 21).attr, Attr(14, 1));
    // The season length 5 and quarter length 12 set by WriteLeague are shown in two columns,
    // right-aligned.
    EXPECT_EQ(TextAt(seen, 16, 30, 2), " 5");
    EXPECT_EQ(TextAt(seen, 17, 30, 2), "12");
    EXPECT_EQ(TextAt(seen, 18, 31, 1), "A");
    EXPECT_EQ(TextAt(seen, 19, 31, 1), "Y");
    EXPECT_EQ(TextAt(seen, 20, 31, 1), "N");
    EXPECT_EQ(TextAt(seen, 8, 35, 5), "TOWN1");
    EXPECT_EQ(TextAt(seen, 22, 35, 6), "TOWN15");
    EXPECT_EQ(TextAt(seen, 8, 49, 6), "TOWN16");
    EXPECT_EQ(TextAt(seen, 9, 49, 6), "TOWN17");
}

TEST(Startup, LeavingTheLeagueMenuWritesTheLeagueFileOnlyWhenChanged) {
    ShellFixture f;
    f.InstallProgramFiles();
    f.Type(keyReturn);
    f.Choose(3);   // Organize
    f.Choose(1);   // League
    f.Choose(6);   // Done, nothing changed
    f.Choose(6);   // Done
    f.Choose(6);   // Exit
    RunOrganizer(f.app);
    // The empty league file was created by the load, and not rewritten.
    EXPECT_EQ(std::filesystem::file_size(f.DataDir() / "LEAGUE.DAT"), 0u);
}

TEST(Startup, MissingConfigurationEndsWithTheFileErrorReport) {
    ShellFixture f;
    // InstallProgramFiles is not called, so there is no CONFIG.HXL to read. The end of the program
    // arrives here as an exception, and reaching FAIL means that RunOrganizer returned normally.
    try {
        RunOrganizer(f.app);
        FAIL() << "expected the program to end";
    } catch (const ProgramEnd& end) {
        EXPECT_NE(end.status, 0);
        ASSERT_FALSE(end.report.empty());
        EXPECT_NE(end.report[0].find("53"), std::string::npos);
        EXPECT_NE((end.report[1]).find("CONFIG.HXL"), std::string::npos);
    }
}

TEST(Startup, MissingParameterFileLeadsIntoSetup) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::filesystem::remove(f.DataDir() / "PARAM.HXL");
    std::filesystem::create_directories(f.dir.path / "C" / "OTHER");
    // The second path gets a player count of 7 and a record book, so that it can be activated. The
    // 7 shows later which folder the parameters were read from.
    WriteFileText(f.dir.path / "C" / "OTHER" / "PARAM.HXL", "7\r\n");
    ShellFixture::WriteEmptyRecordBook(f.dir.path / "C" / "OTHER");
    int setupBars = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Counts openings of the Setup bar, not waits: a bar opens with its first item
        // highlighted, and moving right takes the highlight off "Colors". The heading on row 3
        // tells this bar from the others.
        if (TextAt(s, 3, 18, 43) == "* * *  D I R E C T O R Y   P A T H S  * * *" &&
            TextAt(s, 25, 1, 6) == "Colors" && CellAt(s, 25, 1).attr == Attr(1, 7))
            ++setupBars;
    };
    f.Type(keyReturn);   // title
    // Nothing chose Setup from the main menu. It opens by itself after the title, so the first
    // choice already goes to its bar.
    f.Choose(5);         // Done: refused, path is invalid
    f.Choose(3);         // ActivePath
    f.Choose(2);         // Path 2
    f.Choose(5);         // Done
    f.Choose(6);         // Exit
    RunOrganizer(f.app);
    EXPECT_EQ(setupBars, 3);   // Done refused, ActivePath, Done
    EXPECT_EQ(f.app.config.activePath, 2);
    EXPECT_EQ(f.app.setup.playerRecordCount, 7);
    // The file must hold the new path number directly before the first path, which shows that the
    // change was saved and not only kept in memory.
    EXPECT_NE(ReadFileText(f.StartDir() / "CONFIG.HXL").find("2\r\n\"C:\\DATA\\\""), std::string::npos);
    EXPECT_TRUE(f.keys.linesAfterEnd.empty()) << "the path was put right, nothing is left to say";
}

// Setup's screen says nothing of the path it opened for; a user who gets out with Ctrl-C finds
// why on the terminal given back.
TEST(Startup, ADataPathWithoutAFolderIsNamedAfterTheTerminalIsGivenBack) {
    ShellFixture f;
    f.InstallProgramFiles();
    // Takes away the folder itself, where the test before removed only PARAM.HXL from it.
    std::filesystem::remove_all(f.DataDir());
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Throwing from the wait stands in for Ctrl-C at the Setup screen. The exception passes up
        // through RunOrganizer, so the line must have been handed over for the terminal by then.
        if (TextAt(s, 3, 18, 43) == "* * *  D I R E C T O R Y   P A T H S  * * *") throw ProgramEnd{130, {}};
    };
    f.Type(keyReturn);   // title
    EXPECT_THROW(RunOrganizer(f.app), ProgramEnd);
    const std::string driveC = (f.dir.path / "C").string();
    // The whole list is compared, so exactly one line is expected. It gives the path as configured
    // and the host folder it was looked for in.
    EXPECT_EQ(f.keys.linesAfterEnd,
              std::vector<std::string>{"organizer: no folder for the data path \"C:\\DATA\\\" (drive C: is the host folder " +
                                       driveC + ", since HXL_DRIVE_C is not set; looked for " + driveC +
                                       "/DATA); Setup opened for another path"});
}

}  // namespace
