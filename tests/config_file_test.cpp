/*
 * Checks that CONFIG.HXL, PARAM.HXL and OPEN.SCN are read into the configuration and setup state,
 * and that CONFIG.HXL is written back only where one already stands. Each test that touches the
 * disk builds a ShellFixture, puts files and keys in place, makes the call, and then compares the
 * state, the screen rows or the file text. Keys have to be queued before the call, because the
 * code under test asks for them while it runs. When the program would end, a ProgramEnd is thrown
 * whose report holds the lines for the user.
 */
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "platform/program_end.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"
#include "tests/shell_fixture.h"

namespace {

TEST(Config, LoadReadsThirteenItemsInOrder) {
    ShellFixture f;
    // The order is the active path, five paths, three colours, their three places in the lists,
    // and the program drive. The blanks around 10 must not keep it from being read as a number.
    WriteFileText(f.StartDir() / "CONFIG.HXL",
                  "3\r\n\"A:\"\r\n\"B:\"\r\n\"C:\\HXL3\\HXLDATA1\\\"\r\n\"\"\r\n\"D:\"\r\n 10 \r\n1\r\n14\r\n3\r\n2\r\n7\r\n2.5\r\n");
    LoadConfiguration(f.app);
    const Configuration& c = f.app.config;
    EXPECT_EQ(c.activePath, 3);
    // The path table counts from 1, so file item 4 lands in slot 3.
    EXPECT_EQ(c.pathTable[3], "C:\\HXL3\\HXLDATA1\\");
    EXPECT_EQ(c.pathTable[4], "");
    EXPECT_EQ(c.normalColor, 10);
    EXPECT_EQ(c.backgroundColor, 1);
    EXPECT_EQ(c.boldColor, 14);
    EXPECT_EQ(c.boldColorChoice, 7);
    EXPECT_EQ(c.programDrive, 2);   // 2.5 rounds to the even neighbour
}

TEST(Config, WrittenFormIsOneItemPerLineWithQuotedPaths) {
    Configuration c;
    c.activePath = 1;
    // Slot 0 is a filler and does not appear among the written lines.
    c.pathTable = {"", "A:", "B:", "C:\\X\\", "", ""};
    // The last seven lines come from the defaults of Configuration, as only the active path and
    // the paths were set above; changing a default means changing this list.
    EXPECT_EQ(ConfigurationLines(c),
              (std::vector<std::string>{"1", "\"A:\"", "\"B:\"", "\"C:\\X\\\"", "\"\"", "\"\"", "7", "0", "15", "2",
                                        "1", "6", "1"}));
}

// The refused configurations are one table with the installer's, in config_refusal_test.cpp.

TEST(Config, SaveAsksForTheProgramDisketteWhenItIsInDriveA) {
    ShellFixture f;
    f.app.config.programDrive = 1;   // data on C:, still asked
    f.InstallProgramFiles();
    std::string row25;
    // The hook runs while the program waits for a key, so it catches the prompt while it still
    // stands on row 25.
    f.keys.onWait = [&](const ScreenBuffer& s) { row25 = RowText(s, 25); };
    f.Type(keyReturn);
    f.app.config.boldColor = 12;
    SaveConfiguration(f.app);
    EXPECT_EQ(row25.substr(0, 46), "Make sure the ORG/RPTs disk is in drive A: ...");
    // The line ends on both sides make 12 match a whole item and not the tail of a longer number
    // such as 112.
    EXPECT_NE(ReadFileText(f.StartDir() / "CONFIG.HXL").find("\r\n12\r\n"), std::string::npos);
}

TEST(Config, SaveWithoutPromptWhenProgramIsElsewhere) {
    ShellFixture f;
    // A save needs a CONFIG.HXL that is already there; without it the program aborts, as
    // MissingConfigOnSave shows.
    f.InstallProgramFiles();
    SaveConfiguration(f.app);   // no key scripted: a prompt would exhaust the script
    EXPECT_EQ(f.keys.beeps, 0);
}

struct MissingConfigCase {
    const char* name;
    int programDrive;
    std::vector<std::string> report;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MissingConfigCase& c, std::ostream* os) { *os << c.name; }

class MissingConfigOnSave : public ::testing::TestWithParam<MissingConfigCase> {};

TEST_P(MissingConfigOnSave, AbortsWithoutWriting) {
    ShellFixture f;
    f.app.config.programDrive = GetParam().programDrive;
    // Only program drive 1 brings up the disk prompt, so only that case needs a key.
    if (f.app.config.programDrive == 1) f.Type(keyReturn);
    PrintAt(f.console, "UNDERNEATH", 10, 1);
    try {
        SaveConfiguration(f.app);
        // Reached only if the save returns normally; FAIL records the failure and leaves the test
        // at once, so the check after the catch is then skipped.
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report, GetParam().report);
        // Report line i, counted from 0, must stand on screen row i + 1. The longest report here
        // fills rows 1 to 3 and so stays clear of row 10.
        for (std::size_t i = 0; i < end.report.size(); ++i)
            EXPECT_EQ(f.At(static_cast<int>(i) + 1, 1, static_cast<int>(end.report[i].size())), end.report[i]);
        EXPECT_EQ(f.At(10, 1, 10), "UNDERNEATH");   // not cleared first
    }
    EXPECT_FALSE(std::filesystem::exists(f.StartDir() / "CONFIG.HXL"));
}

// The lambda at the end turns the case name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Config, MissingConfigOnSave,
    ::testing::Values(MissingConfigCase{"programOnDriveA", 1, {"*** ABORT *** You did not switch disks when prompted to..."}},
                      MissingConfigCase{"programElsewhere", 2,
                                        {"*** ABORT *** Path error, check setup directory names",
                                         "Does your sub-directory end with a (\\)?  Please note:",
                                         "if path is not a subdirectory, you don't need the (\\)."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Config, ParametersTakeTheFirstItemOnly) {
    ShellFixture f;
    // Both a comma and a line end close an item, so 250 is taken and 17 and 99 are left alone.
    WriteFileText(f.DataDir() / "PARAM.HXL", "250,17\r\n99\r\n");
    LoadParameters(f.app);
    EXPECT_FALSE(f.app.setup.dataPathInvalid);
    EXPECT_EQ(f.app.setup.playerRecordCount, 250);
}

TEST(Config, ParametersThatAreNotANumberEndTheProgramNamingTheDataFile) {
    ShellFixture f;
    WriteFileText(f.DataDir() / "PARAM.HXL", "many\r\n");
    try {
        LoadParameters(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report.front(), "Error 13: Type mismatch");
        // The file line carries the active path joined to the name, while the problem line below
        // names the file alone.
        EXPECT_EQ(end.report[1], "  file: C:\\DATA\\PARAM.HXL");
        EXPECT_EQ(end.report.back(), "  PARAM.HXL: item 1 (\"many\") is not a number");
    }
}

TEST(Config, MissingParametersOnDriveAWithProgramElsewhereMarkThePathInvalid) {
    ShellFixture f;
    f.app.config.activePath = 3;   // "A:"
    f.app.setup.previousActivePath = 1;
    f.app.setup.playerRecordCount = 12;
    LoadParameters(f.app);   // no prompt: nothing scripted
    EXPECT_TRUE(f.app.setup.dataPathInvalid);
    // A failed load falls back from path 3 to previousActivePath, here 1, and leaves the old count
    // of 12 in place.
    EXPECT_EQ(f.app.config.activePath, 1);
    EXPECT_EQ(f.app.setup.playerRecordCount, 12);
}

TEST(Config, MissingParametersOnASharedDriveAbort) {
    ShellFixture f;
    f.app.config.activePath = 3;
    // With data and program both on A:, the same missing file ends the program after the prompt
    // instead of marking the path invalid.
    f.app.config.programDrive = 1;
    f.Type(keyReturn);   // "Make sure the data disk is in drive A: "
    try {
        LoadParameters(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report, std::vector<std::string>{"*** ABORT *** You did not switch disks when prompted to..."});
        EXPECT_EQ(f.Row(2), std::string(80, ' '));
    }
}

TEST(Config, PathWithoutTrailingBackslashRunsIntoTheDirectoryName) {
    ShellFixture f;
    f.WriteParam(5);
    // Path and file name are simply joined, so this looks for C:\DATAPARAM.HXL and not for a file
    // inside DATA.
    f.app.config.pathTable[1] = "C:\\DATA";
    LoadParameters(f.app);
    EXPECT_TRUE(f.app.setup.dataPathInvalid);
    WriteFileText(f.dir.path / "C" / "DATAPARAM.HXL", "3\r\n");
    LoadParameters(f.app);
    // A load that succeeds must also clear the mark left by the failed one before it.
    EXPECT_FALSE(f.app.setup.dataPathInvalid);
    EXPECT_EQ(f.app.setup.playerRecordCount, 3);
}

TEST(Config, OpeningScreenKeepsAtMostTwentyFiveLines) {
    ShellFixture f;
    std::string text;
    // The quotes keep the leading blanks and the comma inside one item; unquoted, the comma would
    // split the line.
    for (int i = 1; i <= 30; ++i) text += "\"  line " + std::to_string(i) + ", with comma\"\r\n";
    WriteFileText(f.StartDir() / "OPEN.SCN", text);
    LoadOpeningScreen(f.app);
    EXPECT_EQ(f.app.setup.openingScreen[1], "  line 1, with comma");
    EXPECT_EQ(f.app.setup.openingScreen[25], "  line 25, with comma");

    WriteFileText(f.StartDir() / "OPEN.SCN", "one\r\ntwo\r\n");
    LoadOpeningScreen(f.app);
    EXPECT_EQ(f.app.setup.openingScreen[2], "two");
    // Slot 3 still held a line of the longer file, so a load has to blank the slots it does not
    // fill.
    EXPECT_EQ(f.app.setup.openingScreen[3], "");
}

// A line longer than the screen is cut at column 80: drawn whole it would wrap over the rows
// below it and the menu bar.
TEST(Config, OpeningScreenLinesAreCutAtEightyColumns) {
    ShellFixture f;
    WriteFileText(f.StartDir() / "OPEN.SCN", std::string(100000, 'W') + "\r\nsecond\r\n");
    LoadOpeningScreen(f.app);
    EXPECT_EQ(f.app.setup.openingScreen[1], std::string(80, 'W'));
    EXPECT_EQ(f.app.setup.openingScreen[2], "second");
    PrintLines(f.console, f.app.setup.openingScreen, 1, 1, 24);
    EXPECT_EQ(f.Row(2), "second" + std::string(74, ' '));
    EXPECT_EQ(f.Row(25), std::string(80, ' '));
}

}  // namespace
