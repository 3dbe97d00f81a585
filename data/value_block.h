#pragma once
// A record's run of values, all at once: stored 16-bit integers to reals and back, four at a
// time where the processor has the instructions for it. The results are those of StoredToValue
// and ProductToStored taken one value at a time, bit for bit; only the speed differs.
#include <cstddef>
#include <cstdint>

// values[i] = stored integer i / scales[i] for i in 0..count-1; stored holds 2 * count bytes,
// little-endian. A scale of 1 divides exactly, so unscaled values need no second pass.
void StoredToReals(const std::uint8_t* stored, const float* scales, std::size_t count, float* values);

// Stored integer i = values[i] * scales[i] rounded as ProductToStored rounds, for every i.
// Returns count when all of them fit, otherwise the index of the first that does not (the
// stored integers before it are written, the rest are not).
std::size_t RealsToStored(const float* values, const float* scales, std::size_t count, std::uint8_t* stored);
