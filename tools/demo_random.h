#pragma once
// The demo season's own random numbers. The standard library's distributions differ between
// implementations, so a season built from the same seed would not come out byte for byte the
// same everywhere; this generator uses nothing but 64-bit integer arithmetic.
#include <cstdint>

struct DemoRandom {
    std::uint64_t state = 0;
};

// splitmix64: every seed, zero included, gives a full-period sequence.
inline std::uint64_t NextRandom(DemoRandom& random) {
    random.state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = random.state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A number from lo to hi, both included (hi >= lo). The slight bias of the modulo does not
// matter for invented statistics.
inline int RandomBetween(DemoRandom& random, int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>((NextRandom(random) >> 11) % span);
}

// True in `percent` cases out of 100.
inline bool RandomChance(DemoRandom& random, int percent) { return RandomBetween(random, 1, 100) <= percent; }
