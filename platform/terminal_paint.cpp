// Mirroring the buffer: only cells that differ from what the terminal already shows are sent,
// which keeps a menu-bar move down to a few dozen bytes.
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_state.h"

namespace {

// PC colours 0 to 7 are black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<short, 8> cursesOfPc{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr const char* sizeNotice = "Please enlarge the terminal to 80 x 25";

short PairFor(TerminalState& state, short foreground, short background) {
    std::size_t key = static_cast<std::size_t>(foreground * 16 + background);
    if (state.pairOf[key] != 0) return state.pairOf[key];
    if (state.nextPair >= COLOR_PAIRS || init_pair(state.nextPair, foreground, background) == ERR) return 0;
    state.pairOf[key] = state.nextPair;
    return state.nextPair++;
}

wchar_t GlyphOf(const TerminalState& state, std::uint8_t byte) {
    if (state.utf8) return static_cast<wchar_t>(Cp437ToUnicode(byte));
    return static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(byte)));
}

void ShowSizeNotice() {
    erase();
    int width = COLS;
    int length = static_cast<int>(std::strlen(sizeNotice));
    for (int at = 0, row = 0; at < length && row < LINES; at += width, ++row) {
        mvaddnstr(row, 0, sizeNotice + at, width);
    }
    refresh();
}

}  // namespace

void StartColors(TerminalState& state) {
    state.depth = ColorDepth::none;
    if (state.noColor || !has_colors() || start_color() == ERR) return;
    // Every cell carries its own pair, so pair 0 can stay the terminal's own colours: then
    // curses ends each update with a plain reset instead of re-sending white on black.
    use_default_colors();
    state.depth = COLORS >= 16 ? ColorDepth::sixteen : ColorDepth::eight;
}

// With 16 colours the PC's bright colours are colours 8 to 15; with 8, a bright foreground is
// shown bold and a bright background falls back to its dark version; without colour only the
// light-on-dark / dark-on-light difference survives, as reverse video.
attr_t CellAttributes(TerminalState& state, std::uint8_t pcAttribute, short& pair) {
    int foreground = pcAttribute & 0x0F;
    int background = (pcAttribute >> 4) & 0x0F;
    pair = 0;
    switch (state.depth) {
        case ColorDepth::sixteen: {
            short fg = static_cast<short>(cursesOfPc[foreground & 7] + (foreground & 8));
            short bg = static_cast<short>(cursesOfPc[background & 7] + (background & 8));
            pair = PairFor(state, fg, bg);
            return A_NORMAL;
        }
        case ColorDepth::eight:
            pair = PairFor(state, cursesOfPc[foreground & 7], cursesOfPc[background & 7]);
            return (foreground & 8) ? A_BOLD : A_NORMAL;
        case ColorDepth::none:
            break;
    }
    attr_t attributes = (foreground & 8) ? A_BOLD : A_NORMAL;
    if ((background & 7) > (foreground & 7)) attributes |= A_REVERSE;
    return attributes;
}

void PaintScreen(TerminalState& state, const ScreenBuffer& screen) {
    if (state.tooSmall) {
        if (!state.noticeShown) ShowSizeNotice();
        state.noticeShown = true;
        return;
    }
    if (!state.shadowValid) erase();
    for (int row = 1; row <= screenRows; ++row) {
        for (int col = 1; col <= screenColumns; ++col) {
            const Cell& cell = CellAt(screen, row, col);
            Cell& shown = state.shadow[static_cast<std::size_t>((row - 1) * screenColumns + (col - 1))];
            if (state.shadowValid && shown == cell) continue;
            short pair = 0;
            attr_t attributes = CellAttributes(state, cell.attr, pair);
            wchar_t glyph[2] = {GlyphOf(state, cell.ch), L'\0'};
            cchar_t out;
            setcchar(&out, glyph, attributes, pair, nullptr);
            mvadd_wch(row - 1, col - 1, &out);   // the bottom-right cell reports ERR but is drawn
            shown = cell;
        }
    }
    state.shadowValid = true;
    move(screen.row - 1, screen.col - 1);
    refresh();
}

void NoteResize(TerminalState& state) {
    state.tooSmall = LINES < screenRows || COLS < screenColumns;
    // The terminal may have reflowed or dropped what it showed: repaint it all from the buffer.
    state.noticeShown = false;
    state.shadowValid = false;
    clearok(curscr, TRUE);
}
