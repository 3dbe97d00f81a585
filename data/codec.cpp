#include "data/codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/program_end.h"

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), width);
}

void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::size_t width, std::string_view text) {
    std::span<std::uint8_t> field = bytes.subspan(at, width);
    std::size_t kept = std::min(width, text.size());
    if (kept > 0) std::memcpy(field.data(), text.data(), kept);
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(kept), field.end(), std::uint8_t{' '});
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

long ListedRecordNo(float value) {
    if (!(value >= 1.0f)) return 0;   // below 1, negative and NaN entries name no record
    if (value > static_cast<float>(largestListedRecordNo) + 1.0f) return largestListedRecordNo + 1;
    auto rounded = static_cast<long>(RoundHalfEven(value));
    return rounded < 1 ? 0 : rounded;
}

std::int16_t StoreOrOverflow(float value, int scale, std::string_view dosName, std::string_view field) {
    if (auto stored = ScaleToStored(value, scale)) return *stored;
    char shown[48];
    std::snprintf(shown, sizeof shown, "%.9g", static_cast<double>(value));
    std::string detail = "field " + std::string(field) + " = " + shown;
    if (scale != 1) detail += " (stored x" + std::to_string(scale) + ")";
    FatalFileError(dosError::overflow, std::string(dosName), {}, detail);
}
