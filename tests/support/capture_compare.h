#pragma once
// Comparing two captures of one scene: how many bytes or RGBA pixels differ by more than a
// tolerance (the GL may round a step of colour otherwise), and how many pixels show anything.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "eng/base/color.h"
#include "eng/render/image.h"

namespace test {

// How many runs of `unit` bytes of a and b hold a byte differing by more than tolerance (all
// runs of the longer one when the sizes differ). Plain pointers: the test programs may be
// built without optimisation, where every span or vector subscript is a call.
inline std::size_t unitsDifferingBeyond(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b, int tolerance,
                                        std::size_t unit) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / unit;
  const std::uint8_t* left = a.data();
  const std::uint8_t* right = b.data();
  std::size_t differing = 0;
  for (std::size_t start = 0; start + unit <= a.size(); start += unit) {
    bool differs = false;
    for (std::size_t i = start; i < start + unit; ++i) {
      differs |= std::abs(left[i] - right[i]) > tolerance;
    }
    differing += differs ? 1 : 0;
  }
  return differing;
}

// How many bytes of two captures differ by more than tolerance (all, for captures of other
// sizes).
inline std::size_t bytesDifferingBeyond(std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b, int tolerance = 0) {
  return unitsDifferingBeyond(a, b, tolerance, 1);
}

// How many pixels of two images have a channel differing by more than tolerance (all, for
// images of other sizes).
inline std::size_t pixelsDifferingBeyond(const eng::Image& a, const eng::Image& b,
                                         int tolerance = 0) {
  if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
    return static_cast<std::size_t>(
        std::max(a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight()));
  }
  return unitsDifferingBeyond({a.getData(), a.getDataSize()}, {b.getData(), b.getDataSize()},
                              tolerance, 4);
}

// How many pixels of the image lit(pixel) holds for.
template <class Lit>
int litPixels(const eng::Image& image, Lit lit) {
  int count = 0;
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) count += lit(image.getPixel(x, y)) ? 1 : 0;
  }
  return count;
}

}  // namespace test
