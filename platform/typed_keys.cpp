#include "platform/typed_keys.h"

#include "platform/cp437.h"

std::optional<Key> KeyOfTypedCharacter(char32_t ch, bool utf8) {
    if (ch == U'\r' || ch == U'\n') return keyReturn;   // whatever the terminal sends for Enter
    if (ch == 8 || ch == 127) return keyBackspace;      // ^H and DEL alike
    if (ch == 0) return std::nullopt;                   // would read as an extended-key prefix
    if (ch < 128) return Key{false, static_cast<std::uint8_t>(ch)};
    if (!utf8) return std::nullopt;
    if (auto byte = UnicodeToCp437(ch)) return Key{false, *byte};
    return std::nullopt;
}
