// A new user's first hour, as the README walks it: the diskettes installed with movein, then, in
// the installed folder and with no drive variable set, the standings printed to a PDF in a folder
// that does not exist yet, and the league dumped and put on the web from the same folder.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

const char* wrapperScript = R"(#!/bin/sh
"$1"
echo "organizer ended with status $?"
)";

fs::path Built(const char* name) { return fs::path(HXL_BINARY_DIR) / name; }

class FirstHour : public ::testing::Test {
  protected:
    fs::path folder;
    fs::path installed;   // FOLDER/C/HXL3, where the README starts every program

    void SetUp() override {
        if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
        std::string pattern = (fs::temp_directory_path() / "hxl-first-hour-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        installed = folder / "C" / "HXL3";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // What tools/start-organizer.sh does before it starts the organizer.
    void InstallWithMovein() {
        fs::create_directories(folder / "C");
        fs::path dist = Built("dist");
        std::string disks = (dist / "disk1").string() + ":" + (dist / "disk2").string() + ":" + (dist / "disk3").string();
        CommandResult run = RunCommand("cd " + ShellQuote((dist / "disk1").string()) + " && printf '\\n\\n\\n' | env HXL_DRIVE_A=" +
                                       ShellQuote(disks) + " HXL_DRIVE_C=" + ShellQuote((folder / "C").string()) + " " +
                                       ShellQuote(Built("movein").string()));
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(fs::is_directory(installed / "HXLDATA1")) << run.output;
    }

    // A program of the build run in the installed folder with no drive variable of the caller's.
    CommandResult RunInstalled(const char* program, const std::string& arguments) const {
        return RunCommand("cd " + ShellQuote(installed.string()) + " && env -u HXL_DRIVE_A -u HXL_DRIVE_C " +
                          ShellQuote(Built(program).string()) + " " + arguments + " 2>&1");
    }
};

TEST_F(FirstHour, TheInstalledDemoPrintsToPdfAndDumpsWithoutADriveVariable) {
    InstallWithMovein();
    WriteFile(installed / "run.sh", wrapperScript);

    SessionOptions options;
    options.workDir = installed;
    options.environment = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"HXL_PRINTER", "reports/standings.pdf"}};
    options.command = "env -u HXL_DRIVE_A -u HXL_DRIVE_C sh run.sh " + ShellQuote(Built("organizer").string());
    TmuxSession session;
    ASSERT_TRUE(StartSession(session, options));
    ASSERT_TRUE(WaitForText(session, "<<<Press [RETURN] to Continue>>>")) << ScreenDump(session);
    SendKeys(session, {"Enter"});
    for (const char* question : {"Will your program reside on the A: drive", "Will your data disk reside on the A: drive",
                                 "Are you using a 5.25 inch/360K disk drive"}) {
        ASSERT_TRUE(WaitForText(session, question)) << ScreenDump(session);
        SendText(session, "n");
        SendKeys(session, {"Enter"});
    }
    ASSERT_TRUE(WaitForText(session, "<<<Press [RETURN] to Continue>>>")) << ScreenDump(session);
    SendKeys(session, {"Enter"});
    ASSERT_TRUE(WaitForText(session, mainMenuBar, std::chrono::seconds(10))) << ScreenDump(session);
    ChooseOnBar(session, standingsBars::main, 2);      // Reports
    ChooseOnBar(session, standingsBars::reports, 1);   // Stand
    ChooseOnBar(session, standingsBars::basis, 2);     // League
    ChooseOnBar(session, standingsBars::device, 2);    // Printer
    ASSERT_TRUE(WaitForText(session, "Actual      League      Done")) << ScreenDump(session);
    EXPECT_EQ(ScreenDump(session).find("No Power To Printer"), std::string::npos) << ScreenDump(session);
    ChooseOnBar(session, standingsBars::basis, 3);     // Done
    ChooseOnBar(session, standingsBars::reports, 7);   // Done
    ChooseOnBar(session, standingsBars::main, 6);      // Exit
    ASSERT_TRUE(WaitForText(session, "organizer ended with status 0")) << ScreenDump(session);

    fs::path pdf = installed / "reports" / "standings-001.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << ReadFile(installed / "PRINTER.LOG");
    CommandResult text = RunCommand("pdftotext -layout " + ShellQuote(pdf.string()) + " -");
    EXPECT_NE(text.output.find("DIVISION:"), std::string::npos) << text.output;
    EXPECT_EQ(ReadFile(installed / "PRINTER.LOG"), "");

    CommandResult dump = RunInstalled("leaguedump", "--csv season --sqlite season.db 'C:\\HXL3\\HXLDATA1\\'");
    ASSERT_EQ(dump.status, 0) << dump.output;
    EXPECT_TRUE(fs::exists(installed / "season" / "standings.csv"));
    EXPECT_TRUE(fs::exists(installed / "season.db"));

    CommandResult site = RunInstalled("leaguesite", "--out site 'C:\\HXL3\\HXLDATA1\\'");
    ASSERT_EQ(site.status, 0) << site.output;
    EXPECT_TRUE(fs::exists(installed / "site" / "index.html"));

    CommandResult played = RunInstalled("playgames", "season --league 1 --days 1");
    EXPECT_EQ(played.status, 0) << played.output;
}

TEST_F(FirstHour, OutsideTheInstalledFolderTheDataPathMessageNamesTheFolderAndTheVariable) {
    InstallWithMovein();
    // Started one folder up, drive C: is the folder C inside it, which holds nothing.
    CommandResult dump = RunCommand("cd " + ShellQuote((folder / "C").string()) + " && env -u HXL_DRIVE_C " +
                                    ShellQuote(Built("leaguedump").string()) + " --csv season 'C:\\HXL3\\HXLDATA1\\' 2>&1");
    EXPECT_NE(dump.status, 0);
    EXPECT_NE(dump.output.find("HXL_DRIVE_C"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find((folder / "C" / "C").string()), std::string::npos) << dump.output;
}

}  // namespace
