// The real organizer when the machine fails under it: a file-size limit in the middle of an
// imported game, printer commands that never end or cannot run, and keys typed while the
// terminal is too small.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string_view> mainLabels{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};

// The exported game names players 1 to 3, so a run that fails on the third could leave the first
// two changed. Copies of both data files taken before the start let the end compare every byte.
TEST_F(OrganizerRun, AFileSizeLimitInTheMiddleOfAGameLeavesTheGameUnapplied) {
    InstallDemoSeason(dataDir);
    WriteFile(dataDir / "GAME1.EXP", OneGameExport());
    std::string team = ReadFile(dataDir / "TEAM.DAT");
    std::string players = ReadFile(dataDir / "PLAYERS.DAT");

    // The limit is set in a shell that then turns into the wrapper, so the program inherits it
    // while the test process keeps its own. At 194 bytes a record, player 2 ends at byte 388 and
    // player 3 at 582, past 512.
    SessionOptions options = Options();
    // 512 bytes: players 1 and 2 fit below the limit, player 3 crosses it.
    options.command = "sh -c " + ShellQuote("ulimit -f 1; exec " + options.command);
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, options));
    UpdateFirstGameOf(session, "game1");
    ExpectEnded(session, 2);
    std::string screen = ScreenDump(session);
    EXPECT_NE(screen.find("Error 61: Disk full"), std::string::npos) << screen;
    EXPECT_NE(screen.find("PLAYERS.DAT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("game 1 of C:\\DATA\\GAME1.EXP was not applied"), std::string::npos) << screen;
    EXPECT_EQ(ReadFile(dataDir / "TEAM.DAT"), team);
    EXPECT_EQ(ReadFile(dataDir / "PLAYERS.DAT"), players);
}

// Reports, Stand, Actual, Printer.
void PrintStandings(const TmuxSession& session) {
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, mainLabels, 2);
    ChooseOnBar(session, {"Stand", "Leaders", "Team", "Player", "Analyze", "Records", "Done"}, 1);
    ChooseOnBar(session, {"Actual", "League", "Done"}, 1);
    ChooseOnBar(session, {"Screen", "Printer"}, 2);
}

TEST_F(OrganizerRun, ASignalEndsTheProgramWhileItWaitsForAPrinterCommand) {
    InstallDemoSeason(dataDir);
    SessionOptions options = Options();
    // Options() has already pointed HXL_PRINTER at a file, so the test relies on this later entry
    // winning. The sleep far outlasts the waits below, so the command cannot finish by itself
    // first.
    options.environment.push_back({"HXL_PRINTER", "|sleep 100"});
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, options));
    PassTitleScreen(session);
    PrintStandings(session);
    ASSERT_TRUE(WaitUntil([&] { return PaneRow(session, 25).starts_with("Printing..."); }, 5s)) << ScreenDump(session);
    int pid = ProgramPid();
    // ProgramPid gives 0 when no pid was written, and kill with 0 would signal the test's own
    // process group.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // A shell reports death by a signal as 128 plus its number, so SIGTERM (15) shows as 143.
    ExpectEnded(session, 128 + SIGTERM);
}

TEST_F(OrganizerRun, WhatAPrinterCommandSaysStaysOffTheScreen) {
    InstallDemoSeason(dataDir);
    SessionOptions options = Options();
    options.environment.push_back({"HXL_PRINTER", "|nosuchcmd"});
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, options));
    PassTitleScreen(session);
    PrintStandings(session);
    ASSERT_TRUE(WaitForText(session, "*** ERROR *** No Power To Printer")) << ScreenDump(session);
    EXPECT_EQ(ScreenDump(session).find("not found"), std::string::npos) << ScreenDump(session);
    // The complaint must still be kept somewhere: the log in the working folder has to name the
    // command that could not run.
    EXPECT_NE(ReadFile(dir / "PRINTER.LOG").find("nosuchcmd"), std::string::npos);
}

TEST_F(OrganizerRun, KeysTypedBehindTheEnlargeNoticeAreDropped) {
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, Options(60, 20)));
    ASSERT_TRUE(WaitForText(session, "Please enlarge the terminal to 80 x 25")) << ScreenDump(session);
    // Return would pass the hidden title screen.
    SendKeys(session, {"Enter"});
    std::this_thread::sleep_for(300ms);   // time for the program to have read the key
    ResizeWindow(session, 80, 25);
    ASSERT_TRUE(WaitForText(session, "HOOPLEX 3.02")) << ScreenDump(session);
    // A key that had been kept would act only after the resize, so the prompt is checked after a
    // pause. PassTitleScreen then shows that a fresh Enter still works.
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(ScreenDump(session).find("<<<Press [RETURN] to Continue>>>"), std::string::npos) << ScreenDump(session);
    PassTitleScreen(session);
    ExitFromMainMenu(session);
    ExpectEnded(session, 0);
}

}  // namespace
