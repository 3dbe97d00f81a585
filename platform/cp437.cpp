/*
 * Translates between code page 437 bytes, Unicode characters and plain ASCII, and turns one
 * character into UTF-8. The two tables are indexed by byte value, the upper one less 128, and
 * serve both directions: Cp437ToUnicode reads them by index, while UnicodeToCp437 searches them
 * for the character. Cp437ToAscii works from the byte alone. No state is kept between calls, so
 * their order does not matter.
 */
#include "platform/cp437.h"

#include <array>

namespace {

// Bytes 0 to 31: what the PC's character generator draws for the control codes.
constexpr std::array<char32_t, 32> controlGlyphs{
    U'\x0020', U'\x263A', U'\x263B', U'\x2665', U'\x2666', U'\x2663', U'\x2660', U'\x2022',
    U'\x25D8', U'\x25CB', U'\x25D9', U'\x2642', U'\x2640', U'\x266A', U'\x266B', U'\x263C',
    U'\x25BA', U'\x25C4', U'\x2195', U'\x203C', U'\x00B6', U'\x00A7', U'\x25AC', U'\x21A8',
    U'\x2191', U'\x2193', U'\x2192', U'\x2190', U'\x221F', U'\x2194', U'\x25B2', U'\x25BC',
};

// Bytes 128 to 255.
constexpr std::array<char32_t, 128> upperGlyphs{
    U'\x00C7', U'\x00FC', U'\x00E9', U'\x00E2', U'\x00E4', U'\x00E0', U'\x00E5', U'\x00E7',
    U'\x00EA', U'\x00EB', U'\x00E8', U'\x00EF', U'\x00EE', U'\x00EC', U'\x00C4', U'\x00C5',
    U'\x00C9', U'\x00E6', U'\x00C6', U'\x00F4', U'\x00F6', U'\x00F2', U'\x00FB', U'\x00F9',
    U'\x00FF', U'\x00D6', U'\x00DC', U'\x00A2', U'\x00A3', U'\x00A5', U'\x20A7', U'\x0192',
    U'\x00E1', U'\x00ED', U'\x00F3', U'\x00FA', U'\x00F1', U'\x00D1', U'\x00AA', U'\x00BA',
    U'\x00BF', U'\x2310', U'\x00AC', U'\x00BD', U'\x00BC', U'\x00A1', U'\x00AB', U'\x00BB',
    U'\x2591', U'\x2592', U'\x2593', U'\x2502', U'\x2524', U'\x2561', U'\x2562', U'\x2556',
    U'\x2555', U'\x2563', U'\x2551', U'\x2557', U'\x255D', U'\x255C', U'\x255B', U'\x2510',
    U'\x2514', U'\x2534', U'\x252C', U'\x251C', U'\x2500', U'\x253C', U'\x255E', U'\x255F',
    U'\x255A', U'\x2554', U'\x2569', U'\x2566', U'\x2560', U'\x2550', U'\x256C', U'\x2567',
    U'\x2568', U'\x2564', U'\x2565', U'\x2559', U'\x2558', U'\x2552', U'\x2553', U'\x256B',
    U'\x256A', U'\x2518', U'\x250C', U'\x2588', U'\x2584', U'\x258C', U'\x2590', U'\x2580',
    U'\x03B1', U'\x00DF', U'\x0393', U'\x03C0', U'\x03A3', U'\x03C3', U'\x00B5', U'\x03C4',
    U'\x03A6', U'\x0398', U'\x03A9', U'\x03B4', U'\x221E', U'\x03C6', U'\x03B5', U'\x2229',
    U'\x2261', U'\x00B1', U'\x2265', U'\x2264', U'\x2320', U'\x2321', U'\x00F7', U'\x2248',
    U'\x00B0', U'\x2219', U'\x00B7', U'\x221A', U'\x207F', U'\x00B2', U'\x25A0', U'\x00A0',
};

constexpr char32_t houseGlyph = U'\x2302';   // byte 127

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
    if (byte < 32) return controlGlyphs[byte];
    if (byte < 127) return byte;
    if (byte == 127) return houseGlyph;
    // Only 128 to 255 get this far, which makes the index 0 to 127. Byte 0x82 is 130 and reads
    // entry 2, U+00E9.
    return upperGlyphs[byte - 128u];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    // Refuses what is left below 128, namely 0 to 31 and 127: byte 1 is reached from U+263A, not
    // from character 1.
    if (ch < 128) return std::nullopt;
    if (ch == houseGlyph) return 127;
    for (std::size_t i = 0; i < upperGlyphs.size(); ++i) {
        if (upperGlyphs[i] == ch) return static_cast<std::uint8_t>(128 + i);
    }
    // Entry 0 is the blank U+0020, which the first test has already answered with 32, so byte 0 is
    // never a result and does not survive a round trip.
    for (std::size_t i = 1; i < controlGlyphs.size(); ++i) {
        if (controlGlyphs[i] == ch) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

char Cp437ToAscii(std::uint8_t byte) {
    if (byte >= 32 && byte < 127) return static_cast<char>(byte);
    if (byte == 0) return ' ';
    // Has to come before the range test below, which would turn 0xBA, 0xC4 and 0xCD into '+'.
    switch (byte) {
        case 0xB3: case 0xBA: return '|';   // single and double vertical
        case 0xC4: return '-';
        case 0xCD: return '=';
        default: break;
    }
    if (byte >= 0xB4 && byte <= 0xDA) return '+';   // corners, tees and crossings
    return '?';
}

// The size of ch decides the length, one to four bytes. The lead byte carries the top bits and
// each byte after it six more: U+2502 becomes 0xE2 0x94 0x82.
std::string EncodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}
