#pragma once
// The seed of the random numbers the game draws (the C library generator until the
// engine has its own).

#include <cstdint>
#include <optional>

namespace host {

// Seeds with `seed`, or with a fresh nondeterministic value when none is given.
void seedRandom(std::optional<std::uint32_t> seed);

}  // namespace host
