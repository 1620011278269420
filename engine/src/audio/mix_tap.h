#pragma once
// A tap on the mixed output stream, called on the audio thread once per
// mixed buffer with interleaved signed 16-bit samples. Tests and benchmarks
// use it to check what the device would play.

#include <cstdint>
#include <functional>
#include <span>

namespace eng {

using MixTap = std::function<void(std::span<const std::int16_t> samples)>;

// Installs the tap (an empty one removes it). Once this returns, the previous tap is no longer
// called, so its captures may be destroyed.
void setMixTap(MixTap tap);

// The device hands every mixed buffer here.
void runMixTap(std::span<const std::int16_t> samples);

}  // namespace eng
