#pragma once
// The byte encoding shared by the league files: 2-byte little-endian signed integers,
// space-padded fixed-width texts, and reals stored as integers times a scale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

std::int16_t GetInt16(std::span<const std::uint8_t> bytes, std::size_t at);
void PutInt16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value);

// The full width, trailing blanks (or zero bytes) included.
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width);
// Left-justified, padded with spaces, a longer text cut to the width.
void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::size_t width, std::string_view text);

// value * scale in single precision, rounded to the nearest integer with halves to the even
// neighbour; nullopt when the result does not fit a 16-bit integer (or is not finite).
std::optional<std::int16_t> ScaleToStored(float value, int scale);
float StoredToValue(std::int16_t stored, int scale);

// As ScaleToStored, but a figure that does not fit ends the program with an overflow report
// naming the file and the field: callers must keep figures in range before they store them.
std::int16_t StoreOrOverflow(float value, int scale, std::string_view dosName, std::string_view field);

// Record numbers held in lists (roster slots) are reals in memory. A list entry names no record
// when it is below 1 or not a number (0 comes back); otherwise it is rounded like a stored
// integer. Numbers a 16-bit field cannot hold come back as largestListedRecordNo + 1.
inline constexpr long largestListedRecordNo = 32767;
long ListedRecordNo(float value);
