#pragma once
// Random numbers that come out the same on every machine: the standard library's distributions
// differ between implementations, and the demo season and the game simulation must give the same
// bytes from the same seed everywhere. Nothing but 64-bit integer arithmetic.
#include <cstdint>

struct SplitMix64 {
    std::uint64_t state = 0;
};

// splitmix64: every seed, zero included, gives a full-period sequence.
inline std::uint64_t NextRandom(SplitMix64& random) {
    random.state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = random.state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
