/*
 * Drives the setup screen with scripted menu choices and typed lines, then compares the
 * configuration, the screen cells and CONFIG.HXL. RunSetup loops over a menu of Colors,
 * RenamePath, ActivePath, Prog.Drive and Done, chosen as 1 to 5, and returns once Done is
 * accepted; other tests call ActivatePath or DrawSetupScreen directly. Choices have to be queued
 * in the order in which the menus ask for them, since a submenu takes its choice from the same
 * script. Renaming, activating and choosing colours write the file, while the program drive stays
 * in memory.
 */
#include <gtest/gtest.h>

#include "config/setup_screen.h"
#include "platform/program_end.h"
#include "tests/shell_fixture.h"

namespace {

TEST(Setup, PathEntriesAcceptedAndRefused) {
    for (const char* ok : {"D:", "C1", "Y9", "C:\\HXL3\\HXLDATA1\\", "Z:"}) EXPECT_TRUE(AcceptablePath(ok)) << ok;
    // The characters @ and [ stand just before A and just after Z in ASCII, so they test both ends
    // of the drive letters. A second character other than a colon passes for C and Y but not for A
    // and Z.
    for (const char* bad : {"A1", "Z\\", "A", "", "[:", "9:", "@:"}) EXPECT_FALSE(AcceptablePath(bad)) << bad;
    // Two characters and 29 more make 31, which is already too long.
    EXPECT_FALSE(AcceptablePath("C:" + std::string(29, 'X')));
}

TEST(Setup, ScreenShowsLabelsAndValues) {
    ShellFixture f;
    // The values checked below come from the configuration the fixture starts with: path 1 is
    // active, path 3 is A:, and the text is white on black with yellow for bold.
    DrawSetupScreen(f.app);
    EXPECT_EQ(f.At(3, 18, 43), "* * *  D I R E C T O R Y   P A T H S  * * *");
    EXPECT_EQ(f.At(5, 16, 22), "CURRENT PATH  C:\\DATA\\");
    EXPECT_EQ(f.At(9, 16, 12), "PATH # 3  A:");
    EXPECT_EQ(f.At(16, 16, 17), "FOREGROUND  White");
    EXPECT_EQ(f.At(17, 16, 17), "BACKGROUND  Black");
    EXPECT_EQ(f.At(18, 16, 18), "BOLD        Yellow");
    EXPECT_EQ(f.At(21, 16, 49), "DRIVE CONTAINING HXL V3.01 MODULES  Other than A:");
    // The frame reaches from row 1, column 1 to row 23, column 79; these are its first and last
    // corners.
    EXPECT_EQ(f.At(1, 1, 1), "\xC9");
    EXPECT_EQ(f.At(23, 79, 1), "\xBC");
}

// Paths from CONFIG.HXL are shown only as far as their places reach, inside the frame; the
// path itself is kept whole.
TEST(Setup, LongPathsFromTheFileStayInTheirPlaces) {
    ShellFixture f;
    std::string longPath = "C:\\" + std::string(100000, 'P') + "\\";
    f.app.config.pathTable[1] = longPath;
    f.app.config.pathTable[4] = longPath;
    DrawSetupScreen(f.app);
    // The place starts in column 30 and is 47 wide, so it ends in column 76, before the frame in
    // column 79. Row 10 starts in column 26 and is 51 wide, which ends in the same column.
    EXPECT_EQ(f.At(5, 30, 47), longPath.substr(0, 47));
    EXPECT_EQ(f.At(5, 77, 4), "  \xBA ");
    EXPECT_EQ(f.At(10, 26, 51), longPath.substr(0, 51));
    EXPECT_EQ(f.At(10, 77, 4), "  \xBA ");
    // The row below the cut path must be untouched; an uncut path would have run on into it.
    EXPECT_EQ(f.At(11, 16, 10), "PATH # 5  ");
    EXPECT_EQ(f.app.config.pathTable[4], longPath);
}

TEST(Setup, RenamePathUpperCasesRepeatsRefusedEntriesAndWrites) {
    ShellFixture f;
    f.InstallProgramFiles();
    f.Choose(2);             // RenamePath
    f.Choose(2);             // Path 2
    f.TypeLine("a1");        // refused
    f.TypeLine("");          // refused
    // Each refused entry is asked for again within the same rename, so this third line is still
    // the answer for path 2. It is stored in capitals.
    f.TypeLine("c:\\hxl3\\hxldata1\\");
    f.Choose(5);             // Done
    RunSetup(f.app);
    EXPECT_EQ(f.app.config.pathTable[2], "C:\\HXL3\\HXLDATA1\\");
    EXPECT_NE(ReadFileText(f.StartDir() / "CONFIG.HXL").find("\"C:\\HXL3\\HXLDATA1\\\""), std::string::npos);
    EXPECT_EQ(f.keys.beeps, 0);
}

TEST(Setup, RenamingTheActivePathAsksForReactivation) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::vector<std::string> row25;
    f.keys.onWait = [&](const ScreenBuffer& s) { row25.push_back(RowText(s, 25)); };
    f.Choose(2);
    f.Choose(1);   // Path 1 is active
    f.TypeLine("d:");
    // The notice waits for a key, so this Return has to stand between the new name and Done;
    // otherwise the keys after it would be out of step.
    f.Type(keyReturn);   // the notice
    f.Choose(5);
    RunSetup(f.app);
    bool noticed = false;
    // rfind with position 0 looks only at the start of the row. The rows of all waits are kept
    // because the notice is gone again by the end.
    for (const auto& row : row25) noticed |= row.rfind("*** NOTICE *** You need to Re-Activate Path", 0) == 0;
    EXPECT_TRUE(noticed);
    EXPECT_EQ(f.app.config.pathTable[1], "D:");
    EXPECT_NE(ReadFileText(f.StartDir() / "CONFIG.HXL").find("\"D:\""), std::string::npos);
}

TEST(Setup, DoneIsRefusedAfterAFailedActivation) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::string before = ReadFileText(f.StartDir() / "CONFIG.HXL");
    f.Choose(3);   // ActivePath
    f.Choose(5);   // Path 5: no PARAM.HXL there
    f.Choose(5);   // Done: refused
    f.Choose(3);   // ActivePath
    f.Choose(1);   // back to path 1
    f.Choose(5);   // Done
    int bars = 0;   // Setup menu bars opened
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // The bar counts only while its first item is the highlighted one, so waits with the
        // highlight elsewhere are not taken for a new opening.
        if (TextAt(s, 25, 1, 6) == "Colors" && CellAt(s, 25, 1).attr == Attr(1, 7)) ++bars;
    };
    RunSetup(f.app);
    // ActivePath, the refused Done, ActivePath again and the accepted Done make four. Had the
    // first Done been accepted, there would be two.
    EXPECT_EQ(bars, 4);
    EXPECT_EQ(f.app.config.activePath, 1);
    EXPECT_FALSE(f.app.setup.dataPathInvalid);
}

TEST(Setup, FailedActivationShowsTheChosenPathButKeepsThePrevious) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::string before = ReadFileText(f.StartDir() / "CONFIG.HXL");
    f.Choose(5);
    ActivatePath(f.app);
    EXPECT_TRUE(f.app.setup.dataPathInvalid);
    EXPECT_EQ(f.app.config.activePath, 1);
    // The screen goes on showing the path that failed, while the configuration is already back at
    // path 1 and the file has not been written.
    EXPECT_EQ(f.At(5, 30, 10), "C:\\NOWHERE");
    EXPECT_EQ(ReadFileText(f.StartDir() / "CONFIG.HXL"), before);
}

TEST(Setup, ActivatingAPathReloadsItsLeagues) {
    ShellFixture f;
    f.InstallProgramFiles();
    auto other = f.dir.path / "C" / "OTHER";
    std::filesystem::create_directories(other);
    // Activation depends on this file: without it path 2 would be marked invalid and its leagues
    // would not be loaded.
    WriteFileText(other / "PARAM.HXL", "9\r\n");
    LeagueTables tables;
    // Slots count from 1, and each is given the empty form before the table is saved; only slot 1
    // then gets a name.
    for (int i = 1; i <= maxLeagues; ++i) tables.leagueTable[static_cast<std::size_t>(i)] = EmptyLeagueSlot();
    tables.leagueTable[1].leagueName = "OTHERLEAGUE";
    tables.leagueCount = 1;
    SaveLeagues(f.files, "C:\\OTHER\\", tables);
    f.app.menu.currentLeague = 3;
    std::string notice;
    f.keys.onWait = [&](const ScreenBuffer& s) { notice = RowText(s, 25).substr(0, 47); };
    f.Choose(2);         // Path 2
    f.Type(keyReturn);   // its record book is missing
    ActivatePath(f.app);
    EXPECT_EQ(notice, "*** NOTICE *** RECORDS.HXL Missing - Book Empty");
    EXPECT_EQ(f.app.config.activePath, 2);
    EXPECT_EQ(f.app.leagues.leagueCount, 1);
    EXPECT_EQ(f.app.leagues.leagueTable[1].leagueName, "OTHERLEAGUE");
    // League 3 was chosen in the old table and need not exist in the new one, so the choice goes
    // back to 1.
    EXPECT_EQ(f.app.menu.currentLeague, 1);
    EXPECT_EQ(f.app.setup.playerRecordCount, 9);
    // The active path is the first item, so the new number is found at the very start of the file.
    EXPECT_EQ(ReadFileText(f.StartDir() / "CONFIG.HXL").substr(0, 3), "2\r\n");
}

TEST(Setup, ProgramDriveIsUsedAtOnceButNotWritten) {
    ShellFixture f;
    f.InstallProgramFiles();
    std::string before = ReadFileText(f.StartDir() / "CONFIG.HXL");
    f.Choose(4);   // Prog.Drive
    f.Choose(1);   // Drive A:
    f.Choose(5);   // Done
    RunSetup(f.app);
    EXPECT_EQ(f.app.config.programDrive, 1);
    EXPECT_EQ(ReadFileText(f.StartDir() / "CONFIG.HXL"), before);
}

TEST(Setup, ColoursAreChosenInTurnAndSameColourIsAccepted) {
    ShellFixture f;
    f.InstallProgramFiles();
    f.Choose(1);   // Colors
    // The menu place and the colour number are kept apart: place 5 stands for colour 12, and place
    // 7 in the bold list for colour 14.
    f.Choose(5);   // foreground Red
    f.Choose(5);   // background Red too
    f.Choose(7);   // bold Yellow
    f.Choose(5);   // Done
    RunSetup(f.app);
    EXPECT_EQ(f.app.config.normalColor, 12);
    EXPECT_EQ(f.app.config.backgroundColor, 12);
    EXPECT_EQ(f.app.config.boldColor, 14);
    EXPECT_EQ(f.app.config.backgroundColorChoice, 5);
    EXPECT_EQ(f.AttrAt(3, 18), Attr(12, 12));   // the screen is drawn in the new colours
    std::string text = ReadFileText(f.StartDir() / "CONFIG.HXL");
    // These are items 7 to 12 in a row: the three colours 12, 12 and 14, followed by their places
    // 5, 5 and 7.
    EXPECT_NE(text.find("12\r\n12\r\n14\r\n5\r\n5\r\n7\r\n"), std::string::npos) << text;
}

TEST(Setup, SharedDriveAsksForTheProgramDiskOnEntryAndTheDataDiskOnExit) {
    ShellFixture f;
    f.app.config.activePath = 3;   // A:
    f.app.config.programDrive = 1;
    f.InstallProgramFiles();
    std::filesystem::create_directories(f.dir.path / "A");
    // With this file on A: the check after the exit prompt succeeds, and RunSetup returns
    // normally.
    WriteFileText(f.dir.path / "A" / "PARAM.HXL", "1\r\n");
    std::vector<std::string> messages;
    f.keys.onWait = [&](const ScreenBuffer& s) { messages.push_back(RowText(s, 25).substr(0, 41)); };
    // This Return answers the prompt on entry; the one after Done answers the prompt on exit.
    f.Type(keyReturn);
    f.Choose(5);
    f.Type(keyReturn);
    RunSetup(f.app);
    EXPECT_EQ(messages.front(), "Remove data disk and insert ORG/RPTs disk");
    EXPECT_EQ(messages.back(), "Remove ORG/RPTs disk and insert data disk");
}

TEST(Setup, SharedDriveAbortsWhenTheDataDiskIsMissingOnExit) {
    ShellFixture f;
    f.app.config.activePath = 3;
    f.app.config.programDrive = 1;
    f.InstallProgramFiles();
    // The script is the same as in the test above, but no PARAM.HXL has been put on A:, so the
    // check after the last Return fails.
    f.Type(keyReturn);
    f.Choose(5);
    f.Type(keyReturn);
    try {
        RunSetup(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report, std::vector<std::string>{"*** ABORT *** You did not switch disks when prompted to..."});
        EXPECT_EQ(f.Row(2), std::string(80, ' '));   // the setup variant clears the screen
    }
}

}  // namespace
