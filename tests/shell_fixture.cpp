/*
 * Sets up the folders, configuration and program files that shell tests start from, and turns menu
 * choices and typed lines into queued key presses.
 */
#include "tests/shell_fixture.h"

#include "records/record_book.h"
#include "shell/screen_toolkit.h"

// files is made from dir.path, so dir must be constructed before it.
ShellFixture::ShellFixture() : files(DosFilesForTest(dir.path)) {
    std::filesystem::create_directories(StartDir());
    std::filesystem::create_directories(DataDir());
    app.config.pathTable[1] = "C:\\DATA\\";
    app.config.pathTable[2] = "C:\\OTHER\\";
    app.config.pathTable[3] = "A:";
    app.config.pathTable[4] = "B:";
    app.config.pathTable[5] = "C:\\NOWHERE";
    app.config.programDrive = 2;
    app.config.normalColor = 7;
    app.config.backgroundColor = 1;
    app.config.boldColor = 14;
    app.config.normalColorChoice = 2;
    app.config.backgroundColorChoice = 1;
    app.config.boldColorChoice = 7;
    // Comes last because it takes the colors from the configuration filled in above.
    SetNormalColors(console, app.config);
}

void ShellFixture::InstallProgramFiles(int initState) {
    std::string config;
    for (const std::string& line : ConfigurationLines(app.config)) config += line + "\r\n";
    WriteFileText(StartDir() / "CONFIG.HXL", config);
    std::string screen;
    for (int i = 1; i <= 24; ++i) screen += "\"BACKGROUND LINE " + std::to_string(i) + "\"\r\n";
    WriteFileText(StartDir() / "OPEN.SCN", screen);
    WriteFileText(StartDir() / "INIT.HXL", std::to_string(initState) + "\r\n");
    WriteParam(40);
    WriteEmptyRecordBook(DataDir());
}

void ShellFixture::WriteEmptyRecordBook(const std::filesystem::path& folder) {
    RecordBook book;
    ResetRecordBook(book);
    std::string text;
    for (const std::string& line : RecordBookLines(book)) text += line + "\r\n";
    WriteFileText(folder / "RECORDS.HXL", text);
}

void ShellFixture::WriteParam(int playerCount) {
    WriteFileText(DataDir() / "PARAM.HXL", std::to_string(playerCount) + "\r\n");
}

// Choose(3) queues Right, Right, Return. The count starts at the first item, so the menu must open
// with that item selected.
void ShellFixture::Choose(int k) {
    for (int i = 1; i < k; ++i) keys.Type(keyRight);
    keys.Type(keyReturn);
}

void ShellFixture::TypeLine(const std::string& text) {
    keys.TypeText(text);
    keys.Type(keyReturn);
}
