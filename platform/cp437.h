#pragma once
// Code page 437 as a Unicode terminal shows it: the PC's glyphs for every byte, including the
// control range and the frame characters, and a plain-ASCII stand-in for terminals without them.
#include <cstdint>
#include <optional>
#include <string>

// Byte 0 is a blank; 1 to 31 and 127 are the PC's symbol glyphs (smiley, hearts, house ...).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte a typed character stands for, or nullopt when code page 437 has no such character.
// Control characters map to nothing: they arrive as keys, not as glyphs.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
// For a terminal that is not UTF-8: frame characters become "+", "-", "=" and "|", every other
// character outside printable ASCII becomes "?".
char Cp437ToAscii(std::uint8_t byte);
std::string EncodeUtf8(char32_t ch);
