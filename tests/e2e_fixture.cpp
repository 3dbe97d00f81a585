/*
 * Builds a throwaway working folder for the organizer, runs the program in a tmux session and
 * drives it by keys, as a user would. PrepareFolder lays out the program files, the configuration
 * and an empty data folder, and Options describes a session that starts there through a wrapper
 * script. The key helpers wait for text or a cursor position before they type, so keys do not
 * outrun the program. The wrapper prints the exit status and the state of the terminal, which
 * ExpectEnded reads back from the screen.
 */
#include "e2e_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Replaces the whole file. Binary mode keeps the CR LF pairs exactly as given. The folder must
// exist already, since a failed open goes unreported.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A file that is missing or cannot be opened reads as an empty string, which ProgramPid relies on.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string HardDiskConfiguration() {
    return CrLfLines({"1", "\"C:\\DATA\\\"", "\"\"", "\"\"", "\"\"", "\"\"", "7", "0", "15", "2", "1", "6", "2"});
}

std::string EmptyRecordBook() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 22; ++i) lines.push_back("0,0,\" \",\" \",\" \"");
    for (int i = 1; i <= 42; ++i) {
        std::string value = i <= 21 ? "0" : (i == 27 || i == 30 || i == 33) ? "2" : "1000";
        lines.push_back(value + ",0,\" \",\" \"");
    }
    return CrLfLines(lines);
}

// Runs the program, then reports how it ended and whether the terminal modes came back.
const char* wrapperScript = R"(#!/bin/sh
trap : INT
sh -c 'echo $$ > organizer.pid; exec "$0"' "$1"
status=$?
echo "organizer ended with status $status"
if stty -a | tr ' ;' '\n\n' | grep -q -x -e -icanon -e -echo -e -isig -e -icrnl; then
  echo "terminal left in program mode"
else
  echo "terminal restored"
fi
exit $status
)";

}  // namespace

// Files of the same name are replaced, so this must run after PrepareFolder has written its own
// PARAM.HXL and RECORDS.HXL, or those would overwrite the demo's.
void InstallDemoSeason(const fs::path& dataDir) {
    fs::copy(fs::path(HXL_BINARY_DIR) / "dist" / "disk3", dataDir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Two blocks of one team line and 12 player rows, team 2 with 98 first, then team 1 with 100. Only
// the first three rows carry a player, with records 1 to 3 in the last field; the others are all
// zeros.
std::string OneGameExport() {
    const std::string teamLine = "240,38,84,0,6,18,0,18,24,0,12,31,43,23,21,8,15,5,";
    auto row = [](int record) {
        if (record == 0) return std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
        return "1,30,5,10,0,1,3,0,2,2,0,1,4,5,3,2,1,2,0,13,0,0,0,0,0," + std::to_string(record) + "\r\n";
    };
    std::string text = "2," + teamLine + "98\r\n";
    for (int r = 1; r <= 12; ++r) text += row(r <= 3 ? r : 0);
    text += "1," + teamLine + "100\r\n";
    for (int r = 1; r <= 12; ++r) text += row(0);
    return text;
}

// Items start 12 columns apart and the cursor rests just after the label: item 3 gives 12 * 2 + 1
// + 8 = column 33. The item must be 1 to 6, as the table is not range-checked.
CursorPosition AfterMainMenuItem(int item) {
    static const int labelLength[] = {6, 7, 8, 6, 8, 4};
    return {25, 12 * (item - 1) + 1 + labelLength[item - 1]};
}

// The bar must open on its first item. Each Right is confirmed by the cursor before the next key
// goes out, so a lost key fails at the item concerned and Enter never lands on a wrong one. A
// failed ASSERT leaves only this helper, not the calling test.
void ChooseOnBar(const TmuxSession& session, const std::vector<std::string_view>& labels, int item) {
    auto after = [&](int i) {
        return CursorPosition{25, 12 * (i - 1) + 1 + static_cast<int>(labels[static_cast<std::size_t>(i - 1)].size())};
    };
    ASSERT_TRUE(WaitForCursor(session, after(1))) << ScreenDump(session);
    for (int i = 2; i <= item; ++i) {
        SendKeys(session, {"Right"});
        ASSERT_TRUE(WaitForCursor(session, after(i))) << "item " << i << "\n" << ScreenDump(session);
    }
    SendKeys(session, {"Enter"});
}

void OrganizerRun::SetUp() {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    PrepareFolder();
}

void OrganizerRun::PrepareFolder() {
    // mkdtemp writes the real name over the X's in place, so it needs a string it may change. dir
    // is set only after success and stays empty otherwise, which RemoveFolder checks.
    std::string pattern = (fs::temp_directory_path() / "hxl-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    for (const auto& entry : fs::directory_iterator(fs::path(HXL_BINARY_DIR) / "files")) {
        fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    WriteFile(dir / "CONFIG.HXL", HardDiskConfiguration());
    WriteFile(dir / "INIT.HXL", "1\r\n");
    dataDir = dir / "drive_c" / "DATA";
    // Has to come before the two writes below, because WriteFile creates no folders.
    fs::create_directories(dataDir);
    WriteFile(dataDir / "PARAM.HXL", "0\r\n");
    WriteFile(dataDir / "RECORDS.HXL", EmptyRecordBook());
    WriteFile(dir / "run.sh", wrapperScript);
}

void OrganizerRun::RemoveFolder() {
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
    // Makes a second call do nothing.
    dir.clear();
}

SessionOptions OrganizerRun::Options(int width, int height, const std::string& locale) const {
    SessionOptions options;
    options.width = width;
    options.height = height;
    options.workDir = dir;
    options.environment = {{"LANG", locale},
                           {"LC_ALL", locale},
                           {"HXL_DRIVE_C", (dir / "drive_c").string()},
                           {"HXL_PRINTER", (dir / "LPT1.TXT").string()}};
    // The script name is relative and is found because workDir is dir. The program's path reaches
    // the script as its first argument.
    options.command = "sh run.sh " + ShellQuote((fs::path(HXL_BINARY_DIR) / "organizer").string());
    return options;
}

// The wrapper's inner shell writes its own pid and then execs the program, so the number stays
// valid for the program itself. The result is 0 while the file is missing or empty.
int OrganizerRun::ProgramPid() const {
    std::string text = ReadFile(dir / "organizer.pid");
    return text.empty() ? 0 : std::atoi(text.c_str());
}

void OrganizerRun::PassTitleScreen(const TmuxSession& session) {
    ASSERT_TRUE(WaitForText(session, "<<<Press [RETURN] to Continue>>>")) << ScreenDump(session);
    SendKeys(session, {"Enter"});
}

// Returns as soon as Update is chosen, without waiting for the result, so callers can check for
// success or failure themselves. The name is typed without its extension: "game1" stands for
// GAME1.EXP.
void OrganizerRun::UpdateFirstGameOf(const TmuxSession& session, const std::string& exportName) {
    PassTitleScreen(session);
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, {"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"}, 4);
    ChooseOnBar(session, {"Directory", "Begin", "DelFile", "Done"}, 2);
    ASSERT_TRUE(WaitForText(session, "Enter import filename:")) << ScreenDump(session);
    SendText(session, exportName);
    SendKeys(session, {"Enter"});
    ASSERT_TRUE(WaitForText(session, "Next game to be processed:")) << ScreenDump(session);
    ChooseOnBar(session, {"Update", "No...Don't update this game"}, 1);
}

void OrganizerRun::ExitFromMainMenu(const TmuxSession& session) {
    ASSERT_TRUE(WaitForText(session, mainMenuBar)) << ScreenDump(session);
    ChooseOnBar(session, {"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"}, 6);
}

void OrganizerRun::ExpectEnded(const TmuxSession& session, int status) {
    const std::string ended = "organizer ended with status ";
    // The wrapper's own two lines, not a message of the program's that speaks of the terminal.
    auto wrapperDone = [&] {
        std::string shown = ScreenDump(session);
        return shown.find(ended) != std::string::npos && (shown.find("terminal restored") != std::string::npos ||
                                                          shown.find("terminal left in program mode") != std::string::npos);
    };
    ASSERT_TRUE(WaitUntil(wrapperDone, std::chrono::seconds(5))) << ScreenDump(session);
    std::string screen = ScreenDump(session);
    std::size_t at = screen.find(ended);
    ASSERT_NE(at, std::string::npos) << screen;
    // atoi stops at the first character that is not a digit, so the rest of the screen after the
    // number does no harm.
    EXPECT_EQ(std::atoi(screen.c_str() + at + ended.size()), status) << screen;
    // Required whatever the status, so a run ended by an error or a signal must also give the
    // terminal back its modes.
    EXPECT_NE(screen.find("terminal restored"), std::string::npos) << screen;
}
