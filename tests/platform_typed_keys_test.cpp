/*
 * Runs a table of typed characters through KeyOfTypedCharacter and compares the keys: control
 * characters, letters beyond ASCII and characters that give no key.
 */
#include "platform/typed_keys.h"

#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char* name;
    char32_t ch;
    // When false, U+00E9 gives no key, while a plain Z still does.
    bool utf8;
    // Empty where the character gives no key, as for NUL and the euro sign.
    std::optional<Key> key;
};

TEST(TypedKeys, CharactersBecomeThePcKeysTheyStandFor) {
    const TypedCase cases[] = {
        {"ascii letter", U'a', true, CharKey('a')},
        {"carriage return", U'\r', true, keyReturn},
        {"line feed", U'\n', false, keyReturn},
        {"control H", 8, true, keyBackspace},
        {"DEL", 127, true, keyBackspace},
        {"NUL is no key", 0, true, std::nullopt},
        {"e acute", U'\u00E9', true, Key{false, 0x82}},
        {"capital C cedilla", U'\u00C7', true, Key{false, 0x80}},
        {"n tilde", U'\u00F1', true, Key{false, 0xA4}},
        {"pound sign", U'\u00A3', true, Key{false, 0x9C}},
        {"euro sign has no byte", U'\u20AC', true, std::nullopt},
        {"e acute outside UTF-8", U'\u00E9', false, std::nullopt},
        {"ascii outside UTF-8", U'Z', false, CharKey('Z')},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(KeyOfTypedCharacter(c.ch, c.utf8), c.key) << c.name;
}

}  // namespace
