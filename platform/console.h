#pragma once
// The PC text screen and keyboard as the program sees them: an 80 x 25 buffer of code page 437
// cells with PC colour attributes, and keys in their one- or two-character PC form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

struct Cell {
    std::uint8_t ch = ' ';      // code page 437
    std::uint8_t attr = 0x07;   // background << 4 | foreground, PC colour numbers
    bool operator==(const Cell&) const = default;
};

// Return is {false, 13}; an extended key is {true, scan code}, e.g. Up is {true, 72}.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;
    bool operator==(const Key&) const = default;
};

inline constexpr Key keyReturn{false, 13};
inline constexpr Key keyBackspace{false, 8};
inline constexpr Key keyUp{true, 72};
inline constexpr Key keyDown{true, 80};
inline constexpr Key keyLeft{true, 75};
inline constexpr Key keyRight{true, 77};
inline constexpr Key keyHome{true, 71};
inline constexpr Key keyEnd{true, 79};
inline constexpr Key keyPageUp{true, 73};
inline constexpr Key keyPageDown{true, 81};
inline constexpr Key keyInsert{true, 82};
inline constexpr Key keyDelete{true, 83};
inline constexpr Key keyF1{true, 59};   // F1 to F10 are 59 to 68
inline constexpr Key keyEscape{false, 27};

inline constexpr Key CharKey(char c) { return Key{false, static_cast<std::uint8_t>(c)}; }

struct ScreenBuffer {
    std::array<Cell, screenRows * screenColumns> cells{};
    int row = 1;                 // cursor, 1-based
    int col = 1;
    std::uint8_t attr = 0x07;    // colour used by the next print
    std::uint8_t border = 0;
};

// What a real terminal or a test script supplies below the buffer.
struct ConsoleBackend {
    virtual ~ConsoleBackend() = default;
    // Shows the buffer, then blocks until a key arrives.
    virtual Key WaitKey(const ScreenBuffer& screen) = 0;
    // Shows the buffer and returns a key only if one is already waiting.
    virtual std::optional<Key> PollKey(const ScreenBuffer& screen) = 0;
    virtual void DiscardTypeAhead() = 0;
    virtual void Beep() = 0;
    // Brings the terminal up to date without reading a key.
    virtual void Present(const ScreenBuffer& screen) = 0;
    // Lines for standard error once the terminal is given back, however the program ends (a
    // Ctrl-C included): what the screen could not say, such as why Setup opened at the start.
    std::vector<std::string> linesAfterEnd;
};

struct Console {
    ScreenBuffer screen;
    ConsoleBackend& backend;
    // Counts the waits for a key: while the program waits, the user may change the world
    // outside it (another diskette, a replaced data folder).
    std::uint64_t keyWaits = 0;
    // Whether the buffer differs from what the backend was last given, so that the points where
    // slow work begins can bring the terminal up to date without repainting an unchanged screen.
    // A fresh buffer is blank, as the terminal is when the program takes it over.
    bool changedSincePresent = false;
};

inline Cell& CellAt(ScreenBuffer& s, int row, int col) {
    return s.cells[static_cast<std::size_t>((row - 1) * screenColumns + (col - 1))];
}
inline const Cell& CellAt(const ScreenBuffer& s, int row, int col) {
    return s.cells[static_cast<std::size_t>((row - 1) * screenColumns + (col - 1))];
}

// Writes bytes at the cursor in the current colour; the cursor moves on, wrapping at column 80
// and stopping at the bottom-right corner rather than scrolling.
void PutText(Console& console, std::string_view text);
void MoveCursor(Console& console, int row, int col);
void ClearScreen(Console& console);   // whole buffer in the current colour, cursor to 1,1
void SetColor(Console& console, int foreground, int background);
void SetBorder(Console& console, int border);

Key ReadKey(Console& console);
std::optional<Key> PollKey(Console& console);
void FlushTypeAhead(Console& console);
void Beep(Console& console);
void Present(Console& console);
// Present, only when something was drawn since the terminal was last brought up to date: for the
// points where work on files or the printer begins, so that what the screen says of that work is
// there while a slow disk or printer holds it up.
void PresentIfChanged(Console& console);
