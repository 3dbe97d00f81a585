/*
 * Runs the first-start dialogue with scripted answers and checks what it leaves on the screen, in
 * INIT.HXL and in CONFIG.HXL. The number in INIT.HXL decides the way: 0 leads to three yes/no
 * questions, 1 skips them, and a missing or unreadable marker throws ProgramEnd. The marker is set
 * to 1 before the first question, so a dialogue broken off halfway does not come back at the next
 * start. One "no" is enough to set the program drive to 2 and have CONFIG.HXL rewritten.
 */
#include <gtest/gtest.h>

#include "config/first_run.h"
#include "platform/program_end.h"
#include "tests/shell_fixture.h"

namespace {

// The lines are counted by attempt and not by question: a refused answer uses up one line and the
// same question takes the next.
struct Answers {
    const char* name;
    std::vector<std::string> lines;
    int programDrive;
    bool configWritten;
};

void PrintTo(const Answers& c, std::ostream* os) { *os << c.name; }

class FirstRunAnswers : public ::testing::TestWithParam<Answers> {};

TEST_P(FirstRunAnswers, OnlyAllYesKeepsTheDeliveredConfiguration) {
    ShellFixture f;
    // Starting from 1 makes a change to 2 visible and lets the all-yes case show that the value is
    // kept.
    f.app.config.programDrive = 1;
    f.InstallProgramFiles(0);
    std::string before = ReadFileText(f.StartDir() / "CONFIG.HXL");
    for (const std::string& line : GetParam().lines) f.TypeLine(line);
    f.Type(keyReturn);   // closing Return prompt; the writer asks nothing with program drive 2
    RunFirstRunDialogue(f.app);
    EXPECT_EQ(f.app.config.programDrive, GetParam().programDrive);
    EXPECT_EQ(ReadFileText(f.StartDir() / "INIT.HXL"), "1\r\n");
    std::string after = ReadFileText(f.StartDir() / "CONFIG.HXL");
    // The whole text is compared, so the all-yes case demands a file that is the same byte for
    // byte.
    EXPECT_EQ(after != before, GetParam().configWritten);
    if (GetParam().configWritten) {
        // The program drive is the last item, so the file has to end in 2 and a line end.
        EXPECT_EQ(after.substr(after.size() - 3), "2\r\n");
    }
}

// In the third case "yes" and the empty line are both refused for question one, then y, y and n
// answer the three questions and the drive becomes 2.
INSTANTIATE_TEST_SUITE_P(
    FirstRun, FirstRunAnswers,
    ::testing::Values(Answers{"allYes", {"y", "Y", "y"}, 1, false},
                      Answers{"oneNo", {"Y", "N", "Y"}, 2, true},
                      Answers{"wordYesAskedAgain", {"yes", "", "y", "y", "n"}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRun, QuestionsAppearAtTheirRowsAndRepeatInPlace) {
    ShellFixture f;
    f.InstallProgramFiles(0);
    std::vector<ScreenBuffer> seen;
    // One copy of the screen is kept for each key the dialogue waits for, taken before that key is
    // handled.
    f.keys.onWait = [&](const ScreenBuffer& s) { seen.push_back(s); };
    f.TypeLine("yes");
    f.TypeLine("y");
    f.TypeLine("y");
    f.TypeLine("y");
    f.Type(keyReturn);
    RunFirstRunDialogue(f.app);
    const ScreenBuffer& first = seen.front();
    EXPECT_EQ(TextAt(first, 1, 1, 55), "INITIALIZE CONFIG.HXL === If you want to run this setup");
    EXPECT_EQ(TextAt(first, 6, 1, 50), "Will your program reside on the A: drive (y/n) ?  ");
    EXPECT_EQ(first.row, 6);
    // The question mark stands in column 48 and a blank in 49, so typing starts in column 50.
    EXPECT_EQ(first.col, 50);
    // The second attempt has blanked the earlier answer.
    const ScreenBuffer& retry = seen[4];
    EXPECT_EQ(TextAt(retry, 6, 48, 6), "?     ");
    const ScreenBuffer& last = seen.back();
    EXPECT_EQ(TextAt(last, 13, 1, 65), "Setup complete. You will not be prompted again for the initialize");
    EXPECT_EQ(TextAt(last, 9, 1, 54), "Are you using a 5.25 inch/360K disk drive  (y/n) ? y  ");
}

TEST(FirstRun, DoneMarkerSkipsTheDialogue) {
    ShellFixture f;
    f.InstallProgramFiles(1);
    RunFirstRunDialogue(f.app);   // no keys: nothing may be asked
    EXPECT_EQ(f.Row(1), std::string(80, ' '));
}

TEST(FirstRun, MarkerIsWrittenBeforeTheQuestions) {
    ShellFixture f;
    f.InstallProgramFiles(0);
    EXPECT_THROW(RunFirstRunDialogue(f.app), ScriptExhausted);   // stopped at the first question
    // If the marker were written after the answers, it would still read 0 here.
    EXPECT_EQ(ReadFileText(f.StartDir() / "INIT.HXL"), "1\r\n");
}

TEST(FirstRun, MissingMarkerAborts) {
    ShellFixture f;
    try {
        RunFirstRunDialogue(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report, std::vector<std::string>{"*** ABORT *** INIT.HXL File Not Found!"});
        EXPECT_EQ(f.At(1, 1, 38), "*** ABORT *** INIT.HXL File Not Found!");
    }
}

TEST(FirstRun, AMarkerThatIsNotANumberEndsTheProgramWithoutAsking) {
    ShellFixture f;
    f.InstallProgramFiles();
    WriteFileText(f.StartDir() / "INIT.HXL", "done\r\n");
    try {
        RunFirstRunDialogue(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.report.front(), "Error 13: Type mismatch");
        EXPECT_EQ(end.report.back(), "  INIT.HXL: item 1 (\"done\") is not a number");
    }
    // The number has to be checked before the marker is rewritten, or the bad text would be lost.
    EXPECT_EQ(ReadFileText(f.StartDir() / "INIT.HXL"), "done\r\n");
}

// The marker cannot be rewritten (here the rename over the old file fails): the abort line
// stays as it is, and the host's reason stands below it.
TEST(FirstRun, AFailedMarkerRewriteAbortsWithTheReason) {
    ShellFixture f;
    f.InstallProgramFiles(0);
    FileFaults renameFails{FileStep::rename, 1, false, false, EIO};
    // The file layer is given a pointer to this local, which therefore has to live until the
    // dialogue is over.
    f.files.faults = &renameFails;
    try {
        RunFirstRunDialogue(f.app);
        FAIL();
    } catch (const ProgramEnd& end) {
        ASSERT_EQ(end.report.size(), 2u);
        EXPECT_EQ(end.report[0], "*** ABORT *** INIT.HXL File Not Found!");
        EXPECT_EQ(end.report[1], "INIT.HXL could not be rewritten: cannot replace the file: Input/output error");
        EXPECT_EQ(f.At(1, 1, 38), "*** ABORT *** INIT.HXL File Not Found!");
        EXPECT_EQ(f.Row(2).substr(0, 76), end.report[1]);
    }
    // The old marker survives the failed rename, so the next start will ask the questions again.
    EXPECT_EQ(ReadFileText(f.StartDir() / "INIT.HXL"), "0\r\n");
}

}  // namespace
