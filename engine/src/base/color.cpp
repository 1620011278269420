/*
 * Converts float colours to bytes by clamping to 0..1 and rounding: 0.5 gives 127.5, which becomes
 * 128.
 */
#include "eng/base/color.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::uint8_t toByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4B::Color4B(const Color4F& c)
    : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

}  // namespace eng
