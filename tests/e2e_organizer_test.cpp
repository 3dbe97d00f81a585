// The real organizer binary in a real (tmux) terminal: the title screen, the first-run
// dialogue, the main menu bar, an abort report, signals and a terminal that is too small.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the built organizer in a tmux session and checks what the user sees, the status it ends
// with and what it leaves on the screen and in its files. Most tests take one path: StartSession
// opens the terminal, WaitForText holds until a screen is up, PassTitleScreen and ExitFromMainMenu
// send the keys, and ExpectEnded checks the status. Keys follow a wait because a bar empties the
// type-ahead buffer. Tests that loop open a new session in each round. The help and version test
// needs no session and reads the output of plain commands.
TEST_F(OrganizerRun, TitleScreenLeadsToTheMainMenuAndExitEndsCleanly) {
    for (auto [width, height] : {std::pair{80, 25}, std::pair{100, 30}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, Options(width, height)));
        ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
        // The 80 x 25 screen sits at the top left, whatever the terminal's size.
        EXPECT_EQ(ColumnText(PaneRow(session, 5), 27, 12), "HOOPLEX 3.02");
        EXPECT_EQ(ColumnText(PaneRow(session, 6), 23, 33), "(Organization and Reports Module)");
        // The frame's corners stand in columns 14 and 66 and in rows 2 and 19, in both terminal
        // sizes.
        EXPECT_EQ(ColumnText(PaneRow(session, 2), 14, 3), "╔══");
        EXPECT_EQ(ColumnText(PaneRow(session, 2), 66, 1), "╗");
        EXPECT_EQ(ColumnText(PaneRow(session, 10), 14, 1), "║");
        EXPECT_EQ(ColumnText(PaneRow(session, 19), 14, 1), "╚");
        PassTitleScreen(session);

        ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
        // Rows count from 1, so this is the last row of the 80 x 25 screen, even when the terminal
        // has 30.
        EXPECT_TRUE(PaneRow(session, 25).starts_with(mainMenuBar));
        // Escape is an ordinary key: it only beeps, and the keys behind it still count.
        ASSERT_TRUE(WaitForCursor(session, AfterMainMenuItem(1))) << ScreenDump(session);
        SendKeys(session, {"Escape"});
        ASSERT_TRUE(WaitForBell(session));
        std::this_thread::sleep_for(100ms);   // the bar empties the type-ahead buffer after the beep
        ExitFromMainMenu(session);
        ExpectEnded(session, 0);
        EXPECT_EQ(ScreenDump(session).find("Reports"), std::string::npos) << "the program's screen stayed up";
    }
}

TEST_F(OrganizerRun, FirstRunDialogueAsksThreeQuestionsAndMarksItselfDone) {
    // The 0 makes this a first run; once the dialogue is through, the file begins with 1, as
    // checked below.
    WriteFile(dir / "INIT.HXL", "0\r\n");
    std::string configuration = ReadFile(dir / "CONFIG.HXL");
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options()));
    PassTitleScreen(session);

    ASSERT_TRUE(WaitForText(session, "INITIALIZE CONFIG.HXL === If you want to run this setup")) << ScreenDump(session);
    EXPECT_TRUE(PaneRow(session, 2).starts_with("again, type COPY INIT.NEW INIT.HXL at your DOS prompt. This"));
    EXPECT_TRUE(PaneRow(session, 4).starts_with("and data disk. "));
    // One answer is a capital Y, so both cases of the letter are tried. The two blanks before the
    // last (y/n) belong to the text that is waited for.
    const std::pair<std::string, std::string> questions[] = {
        {"Will your program reside on the A: drive (y/n)", "y"},
        {"Will your data disk reside on the A: drive (y/n)", "Y"},
        {"Are you using a 5.25 inch/360K disk drive  (y/n)", "y"},
    };
    for (const auto& [question, answer] : questions) {
        ASSERT_TRUE(WaitForText(session, question)) << ScreenDump(session);
        SendText(session, answer);
        SendKeys(session, {"Enter"});
    }
    ASSERT_TRUE(WaitForText(session, "Setup complete. You will not be prompted again for the initialize"))
        << ScreenDump(session);
    EXPECT_TRUE(PaneRow(session, 13).starts_with("Setup complete. You will not be prompted again for the initialize"));
    EXPECT_TRUE(PaneRow(session, 18).starts_with(
        "read or print this file, refer to TYPE or PRINT commands in your DOS manual."));
    EXPECT_EQ(ReadFile(dir / "INIT.HXL").substr(0, 1), "1");
    EXPECT_EQ(ReadFile(dir / "CONFIG.HXL"), configuration) << "three yes answers keep the configuration";

    PassTitleScreen(session);   // the dialogue ends on the same Return prompt
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);
}

TEST_F(OrganizerRun, ReportsOfAMissingProgramFileStayReadableAfterTheEnd) {
    struct MissingFileCase {
        const char* file;
        const char* report;
        int status;
    };
    const MissingFileCase cases[] = {
        {"INIT.HXL", "*** ABORT *** INIT.HXL File Not Found!", 1},   // the first-run check
        {"OPEN.SCN", "OPEN.SCN", 2},                                  // the standard file error report
    };
    for (const MissingFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        // A newly prepared folder for each case, so that the file removed in the round before is
        // back and just one is missing.
        RemoveFolder();
        PrepareFolder();
        fs::remove(dir / c.file);
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, Options()));
        PassTitleScreen(session);
        ExpectEnded(session, c.status);
        std::string screen = ScreenDump(session);
        EXPECT_NE(screen.find(c.report), std::string::npos) << screen;
        EXPECT_EQ(screen.find("<<<Press"), std::string::npos) << "the program's screen stayed up";
    }
}

TEST_F(OrganizerRun, SignalsEndTheProgramAndRestoreTheTerminal) {
    struct SignalCase {
        const char* name;
        int signo;   // 0: typed as ^C on the keyboard
        int status;
    };
    // The statuses are 128 plus the signal's number: SIGTERM is 15 and gives 143, SIGHUP is 1 and
    // gives 129, and ^C ends like SIGINT, 2, with 130.
    const SignalCase cases[] = {{"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}, {"^C", 0, 130}};
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder stays the same between rounds, so the earlier round's pid file goes first;
        // its number belongs to a program that has ended.
        fs::remove(dir / "organizer.pid");
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, Options()));
        ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
        if (c.signo != 0) {
            int pid = ProgramPid();
            // Stops the test before kill could get 0 or a negative number, which would signal a
            // whole group of processes, this test's own among them.
            ASSERT_GT(pid, 0);
            ASSERT_EQ(kill(pid, c.signo), 0);
        } else {
            SendKeys(session, {"C-c"});
        }
        ExpectEnded(session, c.status);
        EXPECT_EQ(ScreenDump(session).find("HOOPLEX"), std::string::npos) << "the program's screen stayed up";
    }
}

TEST_F(OrganizerRun, SmallTerminalShowsANoticeUntilResized) {
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options(60, 20)));
    ASSERT_TRUE(WaitForText(session, "Please enlarge the terminal to 80 x 25")) << ScreenDump(session);
    EXPECT_EQ(ScreenDump(session).find("HOOPLEX"), std::string::npos);
    // No key is sent: the larger window alone must replace the notice with the title screen.
    ResizeWindow(session, 80, 25);
    ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
    EXPECT_EQ(ColumnText(PaneRow(session, 5), 27, 12), "HOOPLEX 3.02");
    EXPECT_EQ(ScreenDump(session).find("Please enlarge"), std::string::npos) << ScreenDump(session);
    PassTitleScreen(session);
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);
}

TEST_F(OrganizerRun, FramesFallBackToAsciiOutsideUtf8) {
    TmuxSession session;
    // Under the C locale the frame is expected at the same places as in the first test, with + for
    // the corner, = for the top edge and | for the side.
    ASSERT_TRUE(StartSession(session, Options(80, 25, "C")));
    ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
    EXPECT_EQ(ColumnText(PaneRow(session, 2), 14, 3), "+==");
    EXPECT_EQ(ColumnText(PaneRow(session, 10), 14, 1), "|");
    PassTitleScreen(session);
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);
}

}  // namespace

namespace {

// Any colour in the SGR sequences of a pane captured with its escapes; 39 and 49 (the
// terminal's own colours) are what a monochrome screen may still reset to.
bool CapturedColours(const std::string& escaped) {
    // The search resumes just behind the last ESC [, also after a continue, so a sequence of
    // another kind is passed over without losing the next one.
    for (std::size_t at = escaped.find("\x1b["); at != std::string::npos; at = escaped.find("\x1b[", at + 2)) {
        // A colour sequence is ESC [, then digits and semicolons, then m; any other final byte, or
        // text cut off before it, is skipped.
        std::size_t end = escaped.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || escaped[end] != 'm') continue;
        // For ESC [ 1;37;44 m this yields 1, 37 and 44, and 37 already decides. ESC [ 0;39;49 m
        // has no number in the ranges below, so the search goes on.
        std::istringstream params(escaped.substr(at + 2, end - at - 2));
        for (std::string p; std::getline(params, p, ';');) {
            int n = p.empty() ? 0 : std::atoi(p.c_str());
            // 38 and 48 open an extended colour and count at once, so the numbers behind them are
            // never judged on their own.
            if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) || (n >= 100 && n <= 107))
                return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(OrganizerRun, TerminalsThatCannotPlaceTheCursorAreRefusedBeforeAnythingIsDrawn) {
    struct TermCase {
        const char* name;
        const char* environment;   // run before the wrapper
        const char* sentence;
    };
    const TermCase cases[] = {
        {"dumb", "env TERM=dumb", "organizer: the terminal \"dumb\" cannot place the cursor; run it in a terminal such as"},
        {"unknown", "env TERM=no-such-terminal",
         "organizer: the terminal type \"no-such-terminal\" is not known here (no terminfo entry)"},
        {"unset", "env -u TERM", "organizer: TERM is not set; run it in a terminal such as"},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        SessionOptions options = Options();
        // tmux sets TERM for the programs in its panes, so the change has to stand in the command
        // itself, in front of the wrapper.
        options.command = std::string(c.environment) + " " + options.command;
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, options));
        // The program must end by itself here, with no key sent.
        ExpectEnded(session, 1);
        std::string screen = ScreenDump(session);
        EXPECT_NE(screen.find(c.sentence), std::string::npos) << screen;
        // Checked apart from the sentence because the one for an unknown type does not lead up to
        // this advice.
        EXPECT_NE(screen.find("TERM=xterm-256color"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("internal error"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("HOOPLEX"), std::string::npos) << screen;
    }
}

TEST_F(OrganizerRun, NoColorDrawsMonochromeAndStoresNothing) {
    const std::string configuration = ReadFile(dir / "CONFIG.HXL");
    for (const char* noColor : {"", "1"}) {
        SCOPED_TRACE(std::string("NO_COLOR=") + noColor);
        SessionOptions options = Options();
        options.environment.push_back({"NO_COLOR", noColor});
        TmuxSession session;
        ASSERT_TRUE(StartSession(session, options));
        ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
        // The option -e keeps the escape sequences in the captured text; without it
        // CapturedColours would find nothing in either round.
        std::string escaped = Tmux(session, "capture-pane -p -e -t hxl").output;
        // An empty NO_COLOR counts as not set: colours are expected for "" and none for "1".
        EXPECT_EQ(CapturedColours(escaped), *noColor == '\0') << escaped;
        PassTitleScreen(session);
        ExitFromMainMenu(session);
        ExpectEnded(session, 0);
        EXPECT_EQ(ReadFile(dir / "CONFIG.HXL"), configuration);
    }
}

TEST_F(OrganizerRun, HelpAndVersionAnswerWithoutTheTerminal) {
    const std::string organizer = ShellQuote((fs::path(HXL_BINARY_DIR) / "organizer").string());
    // Standard error is thrown away, so the help has to arrive on standard output.
    CommandResult help = RunCommand("{ " + organizer + " --help 2>/dev/null </dev/null; }");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: organizer\n")) << help.output;
    EXPECT_EQ(help.output.find('\x1b'), std::string::npos) << "the terminal was touched";
    CommandResult version = RunCommand("{ " + organizer + " --version 2>/dev/null </dev/null; }");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("organizer (HOOPLEX) ")) << version.output;
    // The order of the redirections matters: standard error first takes over the captured output,
    // then standard output is dropped, so only the error message is read.
    CommandResult wrong = RunCommand("{ " + organizer + " --colour 2>&1 >/dev/null </dev/null; }");
    // 64 is EX_USAGE of sysexits.h, the status for a wrong command line.
    EXPECT_EQ(wrong.status, 64);
    EXPECT_NE(wrong.output.find("unknown option --colour"), std::string::npos) << wrong.output;
}
