#include "data/codec.h"

#include <cmath>
#include <cstdio>

#include "platform/program_end.h"

std::int16_t GetInt16(std::span<const std::uint8_t> bytes, std::size_t at) {
    auto raw = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    return static_cast<std::int16_t>(raw);
}

void PutInt16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
    auto raw = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(raw >> 8);
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), width);
}

void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{' '};
}

namespace {

// Halves go to the even neighbour whatever rounding mode the floating-point environment is in.
// The fraction is taken in double precision, where it is exact for every single-precision value.
float RoundHalfEven(float x) {
    double wide = x;
    double below = std::floor(wide);
    double fraction = wide - below;
    if (fraction > 0.5) return static_cast<float>(below + 1.0);
    if (fraction < 0.5) return static_cast<float>(below);
    return static_cast<float>(std::fmod(below, 2.0) == 0.0 ? below : below + 1.0);
}

}  // namespace

std::optional<std::int16_t> ScaleToStored(float value, int scale) {
    float product = value * static_cast<float>(scale);
    if (!std::isfinite(product)) return std::nullopt;
    float rounded = RoundHalfEven(product);
    if (rounded < -32768.0f || rounded > 32767.0f) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

long ListedRecordNo(float value) {
    if (!(value >= 1.0f)) return 0;   // below 1, negative and NaN entries name no record
    if (value > static_cast<float>(largestListedRecordNo) + 1.0f) return largestListedRecordNo + 1;
    auto rounded = static_cast<long>(RoundHalfEven(value));
    return rounded < 1 ? 0 : rounded;
}

float StoredToValue(std::int16_t stored, int scale) {
    return static_cast<float>(stored) / static_cast<float>(scale);
}

std::int16_t StoreOrOverflow(float value, int scale, std::string_view dosName, std::string_view field) {
    if (auto stored = ScaleToStored(value, scale)) return *stored;
    char shown[48];
    std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
    std::string detail = "field " + std::string(field) + " = " + shown;
    if (scale != 1) detail += " (stored x" + std::to_string(scale) + ")";
    FatalFileError(dosError::overflow, std::string(dosName), {}, detail);
}
