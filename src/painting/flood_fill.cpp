#include "painting/flood_fill.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

class ScanlineFill {
 public:
  ScanlineFill(std::span<std::uint8_t> pixels, int width, int height, int seedX, int seedY,
               eng::Color4B color, int tolerance)
      : pixels_(pixels),
        width_(width),
        height_(height),
        seed_(pixelAt(seedX, seedY)),
        color_(color),
        tolerance_(tolerance),
        visited_(static_cast<std::size_t>(width) * height, 0) {}

  FillResult run(int seedX, int seedY) {
    stack_.emplace_back(seedX, seedY);
    while (!stack_.empty()) {
      const auto [x, y] = stack_.back();
      stack_.pop_back();
      if (fillable(x, y)) fillSpan(x, y);
    }
    if (result_.filledPixels > 0) {
      result_.changed = {minX_, minY_, maxX_ - minX_ + 1, maxY_ - minY_ + 1};
    }
    return result_;
  }

 private:
  [[nodiscard]] std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * width_ + x;
  }
  [[nodiscard]] eng::Color4B pixelAt(int x, int y) const {
    const std::uint8_t* p = &pixels_[index(x, y) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  [[nodiscard]] bool near(std::uint8_t a, std::uint8_t b) const {
    return std::abs(int(a) - int(b)) <= tolerance_;
  }
  // Not filled yet and like the seed.
  [[nodiscard]] bool fillable(int x, int y) const {
    if (visited_[index(x, y)] != 0) return false;
    const eng::Color4B p = pixelAt(x, y);
    return near(p.r, seed_.r) && near(p.g, seed_.g) && near(p.b, seed_.b) && near(p.a, seed_.a);
  }
  void paint(int x, int y) {
    visited_[index(x, y)] = 1;
    std::uint8_t* p = &pixels_[index(x, y) * 4];
    p[0] = color_.r;
    p[1] = color_.g;
    p[2] = color_.b;
    p[3] = color_.a;
  }
  // Fills the run through (x, y) and queues the runs above and below it.
  void fillSpan(int x, int y) {
    int left = x;
    while (left > 0 && fillable(left - 1, y)) --left;
    int right = x;
    while (right + 1 < width_ && fillable(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) paint(i, y);
    result_.filledPixels += right - left + 1;
    minX_ = std::min(minX_, left);
    maxX_ = std::max(maxX_, right);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    if (y > 0) queueRuns(left, right, y - 1);
    if (y + 1 < height_) queueRuns(left, right, y + 1);
  }
  // One seed per run of fillable pixels of row y between left and right.
  void queueRuns(int left, int right, int y) {
    bool inRun = false;
    for (int i = left; i <= right; ++i) {
      const bool open = fillable(i, y);
      if (open && !inRun) stack_.emplace_back(i, y);
      inRun = open;
    }
  }

  std::span<std::uint8_t> pixels_;
  int width_;
  int height_;
  eng::Color4B seed_;
  eng::Color4B color_;
  int tolerance_;
  std::vector<std::uint8_t> visited_;
  std::vector<std::pair<int, int>> stack_;
  FillResult result_;
  int minX_ = 0x7fffffff, minY_ = 0x7fffffff, maxX_ = -1, maxY_ = -1;
};

}  // namespace

FillResult floodFill(std::span<std::uint8_t> pixels, int width, int height, int seedX, int seedY,
                     eng::Color4B color, int tolerance) {
  if (width <= 0 || height <= 0 || seedX < 0 || seedY < 0 || seedX >= width || seedY >= height ||
      pixels.size() < static_cast<std::size_t>(width) * height * 4) {
    return {};
  }
  return ScanlineFill(pixels, width, height, seedX, seedY, color, tolerance).run(seedX, seedY);
}
