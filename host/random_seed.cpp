/*
 * Seeds std::srand; the same given seed repeats the same std::rand sequence.
 */
#include "random_seed.h"

#include <cstdlib>
#include <random>

namespace host {

void seedRandom(std::optional<std::uint32_t> seed) {
  std::srand(seed.has_value() ? *seed : std::random_device{}());
}

}  // namespace host
