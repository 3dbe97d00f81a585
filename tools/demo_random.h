#pragma once
// The demo season's own random numbers, the same from the same seed everywhere.
#include "platform/splitmix64.h"

using DemoRandom = SplitMix64;

// A number from lo to hi, both included (hi >= lo). The slight bias of the modulo does not
// matter for invented statistics.
inline int RandomBetween(DemoRandom& random, int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>((NextRandom(random) >> 11) % span);
}

// True in `percent` cases out of 100.
inline bool RandomChance(DemoRandom& random, int percent) { return RandomBetween(random, 1, 100) <= percent; }
