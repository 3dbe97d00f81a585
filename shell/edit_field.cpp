/*
 * Reads one line of typing at the cursor, echoing each accepted key and keeping the same
 * characters in a buffer, so that screen and buffer stay in step. EditField filters keys by mode
 * and stops at a given length; LineInput takes any printable character and stops at the row's end.
 * Both end on Return, give an empty string if nothing was typed, and share EraseLast for
 * Backspace.
 */
#include "shell/edit_field.h"

#include "shell/screen_toolkit.h"

namespace {

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsTextMark(std::uint8_t c) { return c == ' ' || c == '-' || c == '.' || c == ':' || c == '\\'; }

// Extended keys are refused first, so that the code of an arrow key, say, is not mistaken for a
// letter or digit.
bool Accepts(FieldMode mode, Key key) {
    if (key.extended) return false;
    switch (mode) {
        case FieldMode::text: return IsLetter(key.code) || IsTextMark(key.code);
        case FieldMode::number: return IsDigit(key.code);
        case FieldMode::textAndDigits: return IsLetter(key.code) || IsTextMark(key.code) || IsDigit(key.code);
    }
    return false;
}

// Drops the last character: one column left, a blank there, the cursor back on that column.
void EraseLast(Console& console, std::string& buffer) {
    // The buffer must not be empty; both callers check. The column is worked out before the blank
    // is printed, because printing moves the cursor. The row stays the same, so the text must not
    // have wrapped.
    buffer.pop_back();
    int row = console.screen.row;
    int col = console.screen.col - 1;
    PrintAt(console, " ", row, col);
    MoveCursor(console, row, col);
}

}  // namespace

std::string EditField(Console& console, FieldMode mode, int maxLength, int row, int col) {
    MoveCursor(console, row, col);
    std::string buffer;
    for (;;) {
        std::optional<Key> polled = PollKey(console);
        // No key was waiting, so the loop polls again.
        if (!polled) continue;
        Key key = *polled;
        if (key == keyReturn) break;
        if (key == keyBackspace) {
            if (!buffer.empty()) EraseLast(console, buffer);
        } else if (Accepts(mode, key) && static_cast<int>(buffer.size()) < maxLength) {
            // Keys that fail the test, or come when the field is full, are dropped without a
            // sound.
            buffer.push_back(static_cast<char>(key.code));
            Print(console, std::string(1, static_cast<char>(key.code)));
        }
    }
    return buffer;
}

std::string LineInput(Console& console) {
    Print(console, "? ");
    // Measured after the prompt and before any typing. With the prompt at column 1 the cursor
    // stands at 3, so 80 - 3 = 77 characters fit, the last in column 79.
    int room = screenColumns - console.screen.col;   // never print into column 80
    std::string buffer;
    for (;;) {
        Key key = ReadKey(console);
        if (key == keyReturn) break;
        if (key == keyBackspace) {
            if (!buffer.empty()) EraseLast(console, buffer);
        } else if (!key.extended && key.code >= 32 && key.code != 127 && static_cast<int>(buffer.size()) < room) {
            buffer.push_back(static_cast<char>(key.code));
            Print(console, std::string(1, static_cast<char>(key.code)));
        }
    }
    return buffer;
}
