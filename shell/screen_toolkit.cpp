/*
 * Builds the screens' printing, clearing and framing out of the console's cursor, text and colour
 * calls. Clearing is printing too: blanks cut from one constant row go out in the colours set at
 * that moment, so a caller sets its colours before it clears.
 */
#include "shell/screen_toolkit.h"

#include <algorithm>

void PrintAt(Console& console, std::string_view text, int row, int col) {
    MoveCursor(console, row, col);
    PutText(console, text);
}

void Print(Console& console, std::string_view text) { PutText(console, text); }

namespace {
// A row's worth of blanks, cut to what a clear needs: clearing happens on every screen.
constexpr std::string_view blankRow =
    "                                                                                ";
static_assert(blankRow.size() == screenColumns);

// The clamp matters before the cast: a negative count would turn into a huge size and give the
// whole row instead of nothing.
std::string_view Blanks(int count) { return blankRow.substr(0, static_cast<std::size_t>(std::clamp(count, 0, screenColumns))); }
}  // namespace

void ClearBlock(Console& console, int top, int left, int bottom, int right) {
    // Column right itself is kept: left 10 and right 15 blank columns 10 to 14.
    if (right <= left) return;
    for (int row = top; row <= bottom; ++row) PrintAt(console, Blanks(right - left), row, left);
}

void ClearToLineEnd(Console& console) {
    // Noted before the blanks go out, since printing them moves the cursor.
    int row = console.screen.row;
    int col = console.screen.col;
    if (col < 79) PutText(console, Blanks(79 - col));
    MoveCursor(console, row, col);
}

void ClearRows(Console& console, int first, int last) {
    for (int row = first; row <= last; ++row) {
        MoveCursor(console, row, 1);
        ClearToLineEnd(console);
    }
}

void PromptOnRow25(Console& console, std::string_view text) {
    ClearRows(console, 25, 25);
    PrintAt(console, text, 25, 1);
}

void PromptOnRow24(Console& console, std::string_view text) {
    text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(screenColumns)));
    PrintAt(console, text, 24, 1);
    int col = 1 + static_cast<int>(text.size());
    if (col > screenColumns) return;
    // A question of 42 characters leaves col at 43, and 80 + 1 - 43 = 38 blanks fill columns 43 to
    // 80.
    PutText(console, Blanks(screenColumns + 1 - col));
    MoveCursor(console, 24, col);
}

// A line's index is also its screen row, so first and last choose both; last may be
// openingScreenLinesKept at most.
void PrintLines(Console& console, const std::array<std::string, openingScreenLinesKept + 1>& lines, int first,
                int column, int last) {
    for (int row = first; row <= last; ++row) PrintAt(console, lines[static_cast<std::size_t>(row)], row, column);
}

void SetNormalColors(Console& console, const Configuration& config) {
    SetColor(console, config.normalColor, config.backgroundColor);
    SetBorder(console, 0);
}

void SetReverseColors(Console& console, const Configuration& config) {
    SetColor(console, config.backgroundColor, config.normalColor);
}

void SetBoldColors(Console& console, const Configuration& config) {
    SetColor(console, config.boldColor, config.backgroundColor);
}

// right must be greater than left: the run between the corners is right - left - 1 long, and a
// negative length would become a huge size. Columns 1 to 10 give a run of 8. The inside of the box
// is not cleared.
void DrawBox(Console& console, int top, int left, int bottom, int right) {
    // Code page 437 double-line frame characters.
    constexpr char topLeft = '\xC9', bottomLeft = '\xC8', topRight = '\xBB', bottomRight = '\xBC';
    constexpr char horizontal = '\xCD', vertical = '\xBA';
    std::string run(static_cast<std::size_t>(right - left - 1), horizontal);
    PrintAt(console, std::string(1, topLeft), top, left);
    PrintAt(console, std::string(1, bottomLeft), bottom, left);
    PrintAt(console, std::string(1, topRight), top, right);
    PrintAt(console, std::string(1, bottomRight), bottom, right);
    PrintAt(console, run, top, left + 1);
    PrintAt(console, run, bottom, left + 1);
    for (int row = top + 1; row <= bottom - 1; ++row) {
        PrintAt(console, std::string(1, vertical), row, left);
        PrintAt(console, std::string(1, vertical), row, right);
    }
}
