// Curses key codes into the PC's one- and two-character keys. Nothing above platform/ sees an
// escape sequence or a curses key constant.
#include "platform/terminal_state.h"
#include "platform/typed_keys.h"

namespace {

std::optional<Key> DecodeFunctionKey(wint_t ch) {
    if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10))) {
        return Key{true, static_cast<std::uint8_t>(59 + (ch - KEY_F(1)))};
    }
    switch (ch) {
        case KEY_UP: return keyUp;
        case KEY_DOWN: return keyDown;
        case KEY_LEFT: return keyLeft;
        case KEY_RIGHT: return keyRight;
        case KEY_HOME: case KEY_A1: return keyHome;
        case KEY_END: case KEY_C1: return keyEnd;
        case KEY_PPAGE: case KEY_A3: return keyPageUp;
        case KEY_NPAGE: case KEY_C3: return keyPageDown;
        case KEY_IC: return keyInsert;
        case KEY_DC: return keyDelete;
        case KEY_B2: return Key{true, 76};   // keypad centre
        case KEY_BTAB: return Key{true, 15};
        case KEY_F(11): return Key{true, 133};
        case KEY_F(12): return Key{true, 134};
        case KEY_ENTER: return keyReturn;
        case KEY_BACKSPACE: return keyBackspace;
        default: return std::nullopt;   // mouse, resize and keys the PC keyboard lacks
    }
}

}  // namespace

// kind is what wget_wch returned: KEY_CODE_YES for a function key, OK for a character.
std::optional<Key> DecodeKey(int kind, wint_t ch, bool utf8) {
    if (kind == KEY_CODE_YES) return DecodeFunctionKey(ch);
    if (kind != OK) return std::nullopt;
    return KeyOfTypedCharacter(static_cast<char32_t>(ch), utf8);
}
