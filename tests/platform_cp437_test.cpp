/*
 * Pins down the conversions between code page 437 bytes and characters: byte to Unicode glyph,
 * Unicode back to byte, byte to a plain ASCII substitute, and code point to UTF-8. Tables of
 * samples check known values, and loops over the byte range check properties that samples could
 * miss.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct GlyphCase {
    std::uint8_t byte;
    char32_t unicode;
};

TEST(Cp437, ShowsThePcGlyphs) {
    const GlyphCase cases[] = {
        {0x00, U' '},      {0x01, U'\x263A'}, {0x03, U'\x2665'}, {0x1F, U'\x25BC'}, {' ', U' '},
        {'A', U'A'},       {'~', U'~'},       {0x7F, U'\x2302'}, {0x80, U'\x00C7'}, {0x9E, U'\x20A7'},
        {0xB0, U'\x2591'}, {0xB3, U'\x2502'}, {0xBA, U'\x2551'}, {0xBB, U'\x2557'}, {0xBC, U'\x255D'},
        {0xC4, U'\x2500'}, {0xC8, U'\x255A'}, {0xC9, U'\x2554'}, {0xCD, U'\x2550'}, {0xDB, U'\x2588'},
        {0xE1, U'\x00DF'}, {0xE3, U'\x03C0'}, {0xFE, U'\x25A0'}, {0xFF, U'\x00A0'},
    };
    for (const GlyphCase& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
}

// Starts at 1 because byte 0 shows as a space, the same glyph as 0x20; a typed space therefore
// reads back as 0x20, not 0.
TEST(Cp437, EveryByteButZeroHasItsOwnGlyphAndReadsBack) {
    std::set<char32_t> seen;
    for (int byte = 1; byte < 256; ++byte) {
        char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " shares its glyph";
        EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte))) << byte;
    }
}

TEST(Cp437, TypedCharactersWithoutACodePointAreRefused) {
    EXPECT_EQ(UnicodeToCp437(U'\x20AC'), std::nullopt);   // euro sign
    EXPECT_EQ(UnicodeToCp437(U'\x0001'), std::nullopt);   // control codes come as keys
    EXPECT_EQ(UnicodeToCp437(U'\x001B'), std::nullopt);
    EXPECT_EQ(UnicodeToCp437(U'\x00E9'), std::optional<std::uint8_t>(0x82));   // é
}

TEST(Cp437, AsciiTerminalsGetPlainFrames) {
    const std::pair<std::uint8_t, char> cases[] = {
        {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xCD, '='}, {0xBA, '|'}, {0xC4, '-'},
        {0xB3, '|'}, {0xDA, '+'}, {0xC5, '+'}, {0x00, ' '}, {'A', 'A'},  {0x01, '?'}, {0x7F, '?'},
        {0x80, '?'}, {0xB0, '?'}, {0xDB, '?'}, {0xFF, '?'},
    };
    for (auto [byte, ascii] : cases) EXPECT_EQ(Cp437ToAscii(byte), ascii) << int(byte);
    // The table above samples the choices; this holds all 256 bytes to printable ASCII, 0x20 to
    // 0x7E, whatever the mapping picks.
    for (int byte = 0; byte < 256; ++byte) {
        char c = Cp437ToAscii(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(c >= ' ' && c <= '~') << byte;
    }
}

// One sample for each encoded length, one to four bytes. U+00C7 splits into the bits 00011 and
// 000111, giving 0xC0+0x03 and 0x80+0x07, that is C3 87.
TEST(Cp437, EncodesUtf8) {
    EXPECT_EQ(EncodeUtf8(U'A'), "A");
    EXPECT_EQ(EncodeUtf8(U'\x00C7'), "\xC3\x87");
    EXPECT_EQ(EncodeUtf8(U'\x2554'), "\xE2\x95\x94");
    EXPECT_EQ(EncodeUtf8(U'\x1F3C0'), "\xF0\x9F\x8F\x80");
}

}  // namespace
