#include "data/value_block.h"

#include <optional>
#include <span>

#include "data/codec.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void StoredToRealsOneByOne(const std::uint8_t* stored, const float* scales, std::size_t count, float* values) {
    const std::span<const std::uint8_t> bytes(stored, 2 * count);
    for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<float>(GetInt16(bytes, 2 * i)) / scales[i];
}

// Index of the first value that does not fit, or count.
std::size_t RealsToStoredOneByOne(const float* values, const float* scales, std::size_t count, std::uint8_t* stored) {
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::int16_t> one = ProductToStored(values[i] * scales[i]);
        if (!one) return i;
        PutInt16(std::span(stored, 2 * count), 2 * i, *one);
    }
    return count;
}

}  // namespace

#if defined(__SSE2__)

void StoredToReals(const std::uint8_t* stored, const float* scales, std::size_t count, float* values) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + 2 * i));
        // Each 16-bit integer into the top half of a 32-bit lane, then shifted down with its sign.
        __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16);
        __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(raw, raw), 16);
        _mm_storeu_ps(values + i, _mm_div_ps(_mm_cvtepi32_ps(low), _mm_loadu_ps(scales + i)));
        _mm_storeu_ps(values + i + 4, _mm_div_ps(_mm_cvtepi32_ps(high), _mm_loadu_ps(scales + i + 4)));
    }
    StoredToRealsOneByOne(stored + 2 * i, scales + i, count - i, values + i);
}

namespace {

// Four products rounded to the nearest integer, halves to the even one, as ProductToStored
// rounds: by hand, so that the floating-point environment's rounding mode does not matter.
// Only the lanes inside the 16-bit range are used; the others merely convert to something.
__m128i RoundFourByHand(__m128 product) {
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i one = _mm_set1_epi32(1);
    // Held inside the range (NaN becomes the lowest) so that the conversion is always defined.
    __m128 held = _mm_min_ps(_mm_max_ps(product, _mm_set1_ps(-32768.5f)), _mm_set1_ps(32767.5f));
    __m128i truncated = _mm_cvttps_epi32(held);
    // Toward minus infinity: one less where truncation went up (a negative fraction). A set
    // mask lane is -1.
    __m128i below = _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), held)));
    // Exact within the range.
    __m128 fraction = _mm_sub_ps(held, _mm_cvtepi32_ps(below));
    __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(below, one), one);
    __m128i up = _mm_or_si128(_mm_castps_si128(_mm_cmpgt_ps(fraction, half)),
                              _mm_and_si128(_mm_castps_si128(_mm_cmpeq_ps(fraction, half)), odd));
    return _mm_sub_epi32(below, up);
}

// The lanes whose product rounds into -32768..32767 (-32768.5 goes to the even -32768, 32767.5
// to 32768); NaN fails both comparisons.
__m128 FitsFour(__m128 product) {
    return _mm_and_ps(_mm_cmpge_ps(product, _mm_set1_ps(-32768.5f)), _mm_cmplt_ps(product, _mm_set1_ps(32767.5f)));
}

}  // namespace

std::size_t RealsToStored(const float* values, const float* scales, std::size_t count, std::uint8_t* stored) {
    // In the usual rounding mode, to nearest with halves to even, the processor's own conversion
    // rounds exactly as the hand rounding does.
    constexpr unsigned roundingControl = 0x6000;
    const bool toNearest = (_mm_getcsr() & roundingControl) == 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128 low = _mm_mul_ps(_mm_loadu_ps(values + i), _mm_loadu_ps(scales + i));
        __m128 high = _mm_mul_ps(_mm_loadu_ps(values + i + 4), _mm_loadu_ps(scales + i + 4));
        if (_mm_movemask_ps(_mm_and_ps(FitsFour(low), FitsFour(high))) != 0xF) {
            // One of them does not fit: the exact path finds which, for the report.
            std::size_t fitted = RealsToStoredOneByOne(values + i, scales + i, 8, stored + 2 * i);
            return i + fitted;
        }
        __m128i lowWhole = toNearest ? _mm_cvtps_epi32(low) : RoundFourByHand(low);
        __m128i highWhole = toNearest ? _mm_cvtps_epi32(high) : RoundFourByHand(high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + 2 * i), _mm_packs_epi32(lowWhole, highWhole));
    }
    std::size_t fitted = RealsToStoredOneByOne(values + i, scales + i, count - i, stored + 2 * i);
    return fitted == count - i ? count : i + fitted;
}

#else

void StoredToReals(const std::uint8_t* stored, const float* scales, std::size_t count, float* values) {
    StoredToRealsOneByOne(stored, scales, count, values);
}

std::size_t RealsToStored(const float* values, const float* scales, std::size_t count, std::uint8_t* stored) {
    return RealsToStoredOneByOne(values, scales, count, stored);
}

#endif
