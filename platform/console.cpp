/*
 * Keeps the screen as a buffer in memory and hands it to the backend when a key is awaited or the
 * screen is presented. Drawing only alters the buffer and marks it changed; the mark is dropped
 * whenever the backend receives the buffer.
 */
#include "platform/console.h"

void PutText(Console& console, std::string_view text) {
    ScreenBuffer& s = console.screen;
    console.changedSincePresent = true;
    for (char ch : text) {
        if (s.row > screenRows) break;
        Cell& cell = CellAt(s, s.row, s.col);
        cell.ch = static_cast<std::uint8_t>(ch);
        cell.attr = s.attr;
        // At row 25, column 80 neither branch applies, so the cursor stays and further characters
        // overwrite that cell: "AB" printed there leaves B.
        if (s.col < screenColumns) {
            ++s.col;
        } else if (s.row < screenRows) {
            s.col = 1;
            ++s.row;
        }
    }
}

// Positions off the screen are pulled to the nearest edge, so 0, 90 becomes 1, 80.
void MoveCursor(Console& console, int row, int col) {
    if (row < 1) row = 1;
    if (row > screenRows) row = screenRows;
    if (col < 1) col = 1;
    if (col > screenColumns) col = screenColumns;
    console.screen.row = row;
    console.screen.col = col;
    console.changedSincePresent = true;   // the terminal shows the cursor where it stands
}

void ClearScreen(Console& console) {
    for (Cell& cell : console.screen.cells) cell = Cell{' ', console.screen.attr};
    console.screen.row = 1;
    console.screen.col = 1;
    console.changedSincePresent = true;
}

void SetColor(Console& console, int foreground, int background) {
    // Foreground 14 on background 1 gives 0x1E. No cell changes until something is printed, so the
    // buffer is not marked.
    console.screen.attr = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void SetBorder(Console& console, int border) {
    console.screen.border = static_cast<std::uint8_t>(border & 0x0F);
    console.changedSincePresent = true;
}

// A wait for a key shows the buffer first.
Key ReadKey(Console& console) {
    ++console.keyWaits;
    console.changedSincePresent = false;
    return console.backend.WaitKey(console.screen);
}
std::optional<Key> PollKey(Console& console) {
    // Counted even when no key is waiting.
    ++console.keyWaits;
    console.changedSincePresent = false;
    return console.backend.PollKey(console.screen);
}
void FlushTypeAhead(Console& console) { console.backend.DiscardTypeAhead(); }
void Beep(Console& console) { console.backend.Beep(); }
void Present(Console& console) {
    console.changedSincePresent = false;
    console.backend.Present(console.screen);
}
void PresentIfChanged(Console& console) {
    if (console.changedSincePresent) Present(console);
}
