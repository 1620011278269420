#include "eng/base/random.h"

#include <random>

namespace eng {
namespace {

// The mapping from bits to numbers is our own, so sequences are the same with any
// standard library.
std::mt19937& engine() {
  static std::mt19937 generator(5489u);
  return generator;
}

}  // namespace

void seedRandom(std::uint32_t seed) { engine().seed(seed); }

std::uint32_t randomBits() { return static_cast<std::uint32_t>(engine()()); }

float random01() {
  // 24 bits fill a float's mantissa exactly.
  return static_cast<float>(randomBits() >> 8) * (1.0f / 16777216.0f);
}

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

int randomInt(int low, int high) {
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  return static_cast<int>(low + static_cast<std::int64_t>(randomBits() % span));
}

}  // namespace eng
