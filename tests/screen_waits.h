#pragma once
// What the program showed, and what LEAGUE.DAT and DIVISON.DAT held, each time it waited for a
// key: lets a test see a screen that is gone by the end, and when a file was written.
#include <string>
#include <vector>

#include "tests/shell_fixture.h"

struct Waits {
    std::vector<ScreenBuffer> screens;
    std::vector<std::vector<std::uint8_t>> leagueFile;
    std::vector<std::vector<std::uint8_t>> divisionFile;
};

inline void Record(ShellFixture& f, Waits& w) {
    f.keys.onWait = [&f, &w](const ScreenBuffer& s) {
        w.screens.push_back(s);
        w.leagueFile.push_back(ReadBytes(f.DataDir() / "LEAGUE.DAT"));
        w.divisionFile.push_back(ReadBytes(f.DataDir() / "DIVISON.DAT"));
    };
}

// The first screen on which text stands at (row, col), or nullptr.
inline const ScreenBuffer* FirstShowing(const Waits& w, int row, int col, const std::string& text) {
    for (const ScreenBuffer& s : w.screens)
        if (TextAt(s, row, col, static_cast<int>(text.size())) == text) return &s;
    return nullptr;
}

inline bool Showed(const Waits& w, int row, int col, const std::string& text) {
    return FirstShowing(w, row, col, text) != nullptr;
}
