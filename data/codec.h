#pragma once
// The byte encoding shared by the league files: 2-byte little-endian signed integers,
// space-padded fixed-width texts, and reals stored as integers times a scale.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Inline, like the scaling below: records are decoded and encoded a figure at a time.
// On a little-endian host the two bytes are the integer as it lies in memory, taken in one move.
inline std::int16_t GetInt16(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint16_t raw;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&raw, bytes.data() + at, sizeof raw);
    } else {
        raw = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    return static_cast<std::int16_t>(raw);
}
inline void PutInt16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
    auto raw = static_cast<std::uint16_t>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data() + at, &raw, sizeof raw);
    } else {
        bytes[at] = static_cast<std::uint8_t>(raw & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(raw >> 8);
    }
}

// The full width, trailing blanks (or zero bytes) included.
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width);
// The same into an existing string, which keeps its storage: decoding into a buffer that is
// loaded over and over allocates nothing.
inline void GetTextInto(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width, std::string& text) {
    std::span<const std::uint8_t> field = bytes.subspan(at, width);
    text.resize(width);
    std::copy(field.begin(), field.end(), text.begin());
}
// Left-justified, padded with spaces, a longer text cut to the width.
void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::size_t width, std::string_view text);

// The product value * scale, already taken in single precision, rounded as ScaleToStored rounds.
inline std::optional<std::int16_t> ProductToStored(float product) {
    // The products that round into -32768..32767 (-32768.5 goes to the even -32768, 32767.5 to
    // 32768); NaN fails both comparisons.
    if (!(product >= -32768.5f && product < 32767.5f)) return std::nullopt;
    // Rounded by hand rather than by the floating-point environment, so that its rounding mode
    // does not matter. Within this range the integer part and the fraction are exact. Most
    // figures are whole numbers already and leave at once.
    int truncated = static_cast<int>(product);
    if (static_cast<float>(truncated) == product) return static_cast<std::int16_t>(truncated);
    int below = static_cast<float>(truncated) > product ? truncated - 1 : truncated;
    float fraction = product - static_cast<float>(below);
    bool up = fraction > 0.5f || (fraction == 0.5f && (below & 1) != 0);
    return static_cast<std::int16_t>(up ? below + 1 : below);
}
// value * scale in single precision, rounded to the nearest integer with halves to the even
// neighbour; nullopt when the result does not fit a 16-bit integer (or is not finite).
inline std::optional<std::int16_t> ScaleToStored(float value, int scale) {
    return ProductToStored(value * static_cast<float>(scale));
}
inline float StoredToValue(std::int16_t stored, int scale) {
    // Most figures are unscaled, and a division by 1 gives the dividend exactly: they skip it.
    if (scale == 1) return static_cast<float>(stored);
    return static_cast<float>(stored) / static_cast<float>(scale);
}

// As ScaleToStored, but a figure that does not fit ends the program with an overflow report
// naming the file and the field: callers must keep figures in range before they store them.
std::int16_t StoreOrOverflow(float value, int scale, std::string_view dosName, std::string_view field);

// Record numbers held in lists (roster slots) are reals in memory. A list entry names no record
// when it is below 1 or not a number (0 comes back); otherwise it is rounded like a stored
// integer. Numbers a 16-bit field cannot hold come back as largestListedRecordNo + 1.
inline constexpr long largestListedRecordNo = 32767;
long ListedRecordNo(float value);
