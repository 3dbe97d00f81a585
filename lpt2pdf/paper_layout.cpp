/*
 * Moves one Carriage over the paper, byte by byte. FeedCarriage picks the action, Put records a
 * character at its position, and full pages, form feeds and the job's end all go through
 * EjectPage, which hands the page out and readies the carriage. All state sits in the Carriage, so
 * a job may be cut between any two bytes.
 */
#include "lpt2pdf/paper_layout.h"

#include <algorithm>

namespace {

int Pitch(const Carriage& c) { return c.condensed ? condensedPitch : normalPitch; }

void EjectPage(Carriage& c, bool byRollOver, const PageOut& pageOut) {
    // The page is lent by reference and emptied right afterwards, so a receiver that keeps it must
    // copy it, as LayOutPrintJob does.
    pageOut(c.page);
    // Cleared, not replaced: the lines keep their room for the next page.
    for (std::vector<PrintedChar>& line : c.page.lines) line.clear();
    c.anyPage = true;
    c.pagePrinted = false;
    c.rolledOver = byRollOver;
    c.line = 1;
}

void LineFeed(Carriage& c, const PageOut& pageOut) {
    c.x = 0;
    if (++c.line > linesPerPage) EjectPage(c, true, pageOut);
}

void FormFeed(Carriage& c, const PageOut& pageOut) {
    c.x = 0;
    if (c.rolledOver && !c.pagePrinted) return;   // the paper already stands at the top of a sheet
    EjectPage(c, false, pageOut);
}

void Put(Carriage& c, std::uint8_t code, const PageOut& pageOut) {
    // The 80th normal character starts at 1343 and ends at exactly 1360, so it still fits; the
    // 81st wraps.
    if (c.x + Pitch(c) > lineUnits) LineFeed(c, pageOut);
    if (code != ' ') {
        c.page.lines[static_cast<std::size_t>(c.line)].push_back(PrintedChar{c.x, code, c.condensed});
        c.pagePrinted = true;
    }
    c.x += Pitch(c);
}

}  // namespace

void FeedCarriage(Carriage& carriage, std::string_view bytes, const PageOut& pageOut) {
    for (char byte : bytes) {
        auto code = static_cast<std::uint8_t>(byte);
        switch (code) {
            case '\r': carriage.x = 0; break;
            case '\n': LineFeed(carriage, pageOut); break;
            case 12: FormFeed(carriage, pageOut); break;
            case 15: carriage.condensed = true; break;
            case 18: carriage.condensed = false; break;
            case 9: {
                // In normal print at x = 170, column 10, the stop is (10 / 8 + 1) * 8 * 17 = 272,
                // column 16.
                int stop = (carriage.x / Pitch(carriage) / 8 + 1) * 8 * Pitch(carriage);
                carriage.x = std::min(stop, lineUnits);
                break;
            }
            case 8: carriage.x = std::max(0, carriage.x - Pitch(carriage)); break;
            default:
                if (code >= 32) Put(carriage, code, pageOut);
                break;
        }
    }
}

void EndPrintJob(Carriage& carriage, const PageOut& pageOut) {
    if (carriage.pagePrinted || !carriage.anyPage) EjectPage(carriage, false, pageOut);
}

std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes) {
    std::vector<PrintedPage> pages;
    PageOut keep = [&](const PrintedPage& page) { pages.push_back(page); };
    Carriage carriage;
    FeedCarriage(carriage, bytes, keep);
    EndPrintJob(carriage, keep);
    return pages;
}

std::string PrintedLineText(const PrintedPage& page, int line, bool condensed) {
    int pitch = condensed ? condensedPitch : normalPitch;
    std::string text;
    for (const PrintedChar& c : page.lines[static_cast<std::size_t>(line)]) {
        auto column = static_cast<std::size_t>(c.x / pitch);
        // After a CR or backspace the characters need not come in order of x; a later one replaces
        // an earlier one in the same column.
        if (text.size() <= column) text.resize(column + 1, ' ');
        text[column] = static_cast<char>(c.code);
    }
    return text;
}
