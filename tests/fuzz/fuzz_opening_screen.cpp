// OPEN.SCN: whatever the file holds, its lines stay on rows 1 to 24 of the main screen, each in
// its own row, and the menu bar's row stays untouched.
#include <cstdint>
#include <cstdlib>

#include "config/config_file.h"
#include "platform/scripted_console.h"
#include "shell/screen_toolkit.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch& scratch = fuzz::TheScratch();
    scratch.Write("START/OPEN.SCN", fuzz::Text(data, size));
    ScriptedBackend keys;
    Console console{{}, keys};
    Printer printer;
    Organizer app{console, scratch.files, printer};
    LoadOpeningScreen(app);
    for (int row = 1; row <= 24; ++row) {
        ClearRows(console, row, row);
        PrintLines(console, app.setup.openingScreen, row, 1, row);
        const std::string& line = app.setup.openingScreen[static_cast<std::size_t>(row)];
        if (line.size() > static_cast<std::size_t>(screenColumns)) std::abort();
        // Nothing of this row's line reaches the next row.
        if (row < 24 && RowText(console.screen, row + 1) != std::string(80, ' ')) std::abort();
    }
    if (RowText(console.screen, 25) != std::string(80, ' ')) std::abort();
    return 0;
}
