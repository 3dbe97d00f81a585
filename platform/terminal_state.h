#pragma once
// What the curses backend keeps between calls; private to platform/terminal_*.cpp.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif

#include <array>
#include <csignal>
#include <optional>

#include "platform/console.h"

enum class ColorDepth { none, eight, sixteen };

struct TerminalState {
    SCREEN* screen = nullptr;
    int inputFd = 0;
    bool utf8 = true;          // the locale can show the code page 437 glyphs
    bool tooSmall = false;     // below 80 x 25: a notice stands in for the screen
    bool noticeShown = false;
    bool shadowValid = false;  // shadow holds what the terminal shows
    std::array<Cell, screenRows * screenColumns> shadow{};

    bool noColor = false;      // the user asked for monochrome (NO_COLOR)
    ColorDepth depth = ColorDepth::none;
    std::array<short, 256> pairOf{};   // by curses foreground * 16 + background; 0 = not yet made
    short nextPair = 1;

    bool signalsCaught = false;
    std::array<struct sigaction, 3> previousActions{};
};

// terminal_paint.cpp
void PaintScreen(TerminalState& state, const ScreenBuffer& screen);
void NoteResize(TerminalState& state);   // after curses has taken the new size
void StartColors(TerminalState& state);
attr_t CellAttributes(TerminalState& state, std::uint8_t pcAttribute, short& pair);

// terminal_keys.cpp
std::optional<Key> DecodeKey(int kind, wint_t ch, bool utf8);

// terminal_signals.cpp
void CatchSignals(TerminalState& state);
void ReleaseSignals(TerminalState& state);
int PendingSignal();   // 0 when none has arrived
