#pragma once
// An organizer on a scripted console and a temporary drive table: drive C: is <tmp>/C, the
// program's own folder is <tmp>/START, and the data path is C:\DATA\.
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "platform/scripted_console.h"
#include "shell/organizer.h"
#include "tests/test_support.h"

struct ShellFixture {
    TempDir dir;
    DosFiles files;
    Printer printer;
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};

    ShellFixture();
    std::filesystem::path StartDir() const { return dir.path / "START"; }
    std::filesystem::path DataDir() const { return dir.path / "C" / "DATA"; }

    // Writes the program's own files (CONFIG.HXL from app.config, OPEN.SCN, INIT.HXL) and
    // PARAM.HXL in the data folder.
    void InstallProgramFiles(int initState = 1);
    void WriteParam(int playerCount);
    static void WriteEmptyRecordBook(const std::filesystem::path& folder);

    // Keys that choose item k of a menu bar that has just opened.
    void Choose(int k);
    void Type(Key key) { keys.Type(key); }
    void TypeLine(const std::string& text);   // the text, then Return

    std::string Row(int row) const { return RowText(console.screen, row); }
    std::string At(int row, int col, int length) const { return TextAt(console.screen, row, col, length); }
    std::uint8_t AttrAt(int row, int col) const { return CellAt(console.screen, row, col).attr; }
};

// The attribute byte of a foreground on a background.
inline std::uint8_t Attr(int foreground, int background) {
    return static_cast<std::uint8_t>((background << 4) | foreground);
}
