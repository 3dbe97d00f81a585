#include "lpt2pdf/paper_layout.h"

#include <algorithm>

namespace {

struct Carriage {
    std::vector<PrintedPage> pages;
    PrintedPage page;
    bool pagePrinted = false;   // a character has been put on the current page
    bool rolledOver = false;    // the current page was begun by running off the last one
    int line = 1;
    int x = 0;
    bool condensed = false;

    int Pitch() const { return condensed ? condensedPitch : normalPitch; }

    void EjectPage(bool byRollOver) {
        pages.push_back(page);
        page = PrintedPage{};
        pagePrinted = false;
        rolledOver = byRollOver;
        line = 1;
    }
    void LineFeed() {
        x = 0;
        if (++line > linesPerPage) EjectPage(true);
    }
    void FormFeed() {
        x = 0;
        if (rolledOver && !pagePrinted) return;   // the paper already stands at the top of a sheet
        EjectPage(false);
    }
    void Put(std::uint8_t code) {
        if (x + Pitch() > lineUnits) LineFeed();
        if (code != ' ') {
            page.lines[static_cast<std::size_t>(line)].push_back(PrintedChar{x, code, condensed});
            pagePrinted = true;
        }
        x += Pitch();
    }
    void Tab() {
        int stop = (x / Pitch() / 8 + 1) * 8 * Pitch();
        x = std::min(stop, lineUnits);
    }
    void Backspace() { x = std::max(0, x - Pitch()); }
};

}  // namespace

std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes) {
    Carriage carriage;
    for (char byte : bytes) {
        auto code = static_cast<std::uint8_t>(byte);
        switch (code) {
            case '\r': carriage.x = 0; break;
            case '\n': carriage.LineFeed(); break;
            case 12: carriage.FormFeed(); break;
            case 15: carriage.condensed = true; break;
            case 18: carriage.condensed = false; break;
            case 9: carriage.Tab(); break;
            case 8: carriage.Backspace(); break;
            default:
                if (code >= 32) carriage.Put(code);
                break;
        }
    }
    if (carriage.pagePrinted || carriage.pages.empty()) carriage.pages.push_back(carriage.page);
    return carriage.pages;
}

std::string PrintedLineText(const PrintedPage& page, int line, bool condensed) {
    int pitch = condensed ? condensedPitch : normalPitch;
    std::string text;
    for (const PrintedChar& c : page.lines[static_cast<std::size_t>(line)]) {
        auto column = static_cast<std::size_t>(c.x / pitch);
        if (text.size() <= column) text.resize(column + 1, ' ');
        text[column] = static_cast<char>(c.code);
    }
    return text;
}
