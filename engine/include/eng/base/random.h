#pragma once
// The engine's one random number generator. Everything random in the engine (particles,
// game rolls) draws from it, so a run seeded with the same value repeats exactly.
// Main thread only.

#include <cstdint>

namespace eng {

// Restarts the sequence; the hosts call it with their --seed.
void seedRandom(std::uint32_t seed);
// A uniform integer in [0, 2^32).
[[nodiscard]] std::uint32_t randomBits();
// A uniform float in [0, 1).
[[nodiscard]] float random01();
// A uniform float in [-1, 1).
[[nodiscard]] float randomMinus1To1();
// A uniform integer in [low, high]; low when high < low.
[[nodiscard]] int randomInt(int low, int high);

}  // namespace eng
