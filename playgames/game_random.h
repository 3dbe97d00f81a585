#pragma once
// The simulation's own random numbers: 64-bit integer arithmetic only, so that a seed gives the
// same games on every machine and with every standard library.
#include <cstdint>

#include "platform/splitmix64.h"

using GameRandom = SplitMix64;

// A number in [0, 1) with 53 random bits.
inline double Uniform(GameRandom& random) { return static_cast<double>(NextRandom(random) >> 11) * 0x1.0p-53; }

inline bool Chance(GameRandom& random, double probability) { return Uniform(random) < probability; }

// 0 .. count - 1 (count > 0).
inline int RandomBelow(GameRandom& random, int count) {
    return static_cast<int>((NextRandom(random) >> 11) % static_cast<std::uint64_t>(count));
}

// The stream of one game of a run: it depends only on the run's seed and the game's place in the
// run, so a season continued later plays the games a single run would have played.
inline GameRandom GameStream(std::uint64_t seed, std::uint64_t gameIndex) {
    GameRandom random{seed ^ (gameIndex * 0xD1B54A32D192ED03ull)};
    NextRandom(random);
    return random;
}
