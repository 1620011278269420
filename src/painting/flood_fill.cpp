/*
 * Recolours the area around a seed pixel, keeping the work still to do on an explicit stack
 * instead of recursing. Each seed taken from the stack grows into a horizontal run, which is
 * painted and marked, and then queues seeds in the rows above and below. Once the stack is empty,
 * a second pass over the painted box colours the soft edge. Both passes share the marks in
 * visited_ and the running bounds that become the result.
 */
#include "painting/flood_fill.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

class ScanlineFill {
 public:
  // Zero means untouched. The edge has its own mark because inRegion() accepts kRegion alone: an
  // edge pixel painted earlier in the scan must not pull in its neighbours.
  static constexpr std::uint8_t kRegion = 1;
  static constexpr std::uint8_t kEdge = 2;

  // seed_ is a copy, since the fill overwrites the seed pixel itself. pixelAt() reads pixels_ and
  // width_, so both must stay declared before seed_.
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
      // Runs above and below can queue the same pixel, so a seed is tested again when it is taken.
      if (fillable(x, y)) fillSpan(x, y);
    }
    if (result_.filledPixels > 0) fillEdge();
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
  [[nodiscard]] bool near(int x, int y, int tolerance) const {
    const eng::Color4B p = pixelAt(x, y);
    const auto close = [tolerance](std::uint8_t a, std::uint8_t b) {
      return std::abs(int(a) - int(b)) <= tolerance;
    };
    // The comparison is with the seed, not with the neighbour, so a slow gradient cannot carry the
    // fill away step by step.
    return close(p.r, seed_.r) && close(p.g, seed_.g) && close(p.b, seed_.b) && close(p.a, seed_.a);
  }
  // Not filled yet and like the seed.
  [[nodiscard]] bool fillable(int x, int y) const {
    return visited_[index(x, y)] == 0 && near(x, y, tolerance_);
  }
  [[nodiscard]] bool inRegion(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && visited_[index(x, y)] == kRegion;
  }
  // The soft edge: unfilled pixels beside the region and near enough the seed's colour.
  void fillEdge() {
    // The limits are fixed before the scan, because include() moves the bounds while it runs.
    const int left = std::max(0, minX_ - 1);
    const int right = std::min(width_ - 1, maxX_ + 1);
    const int top = std::max(0, minY_ - 1);
    const int bottom = std::min(height_ - 1, maxY_ + 1);
    const int edgeTolerance = tolerance_ * kEdgeToleranceFactor;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (visited_[index(x, y)] != 0 || !near(x, y, edgeTolerance)) continue;
        if (inRegion(x - 1, y) || inRegion(x + 1, y) || inRegion(x, y - 1) || inRegion(x, y + 1)) {
          paint(x, y, kEdge);
          ++result_.filledPixels;
          include(x, y, x);
        }
      }
    }
  }
  void include(int left, int y, int right) {
    minX_ = std::min(minX_, left);
    maxX_ = std::max(maxX_, right);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
  void paint(int x, int y, std::uint8_t mark) {
    visited_[index(x, y)] = mark;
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
    // Painting comes before queueing, so the rows queued next find this run marked and do not
    // return to it.
    for (int i = left; i <= right; ++i) paint(i, y, kRegion);
    result_.filledPixels += right - left + 1;
    include(left, y, right);
    if (y > 0) queueRuns(left, right, y - 1);
    if (y + 1 < height_) queueRuns(left, right, y + 1);
  }
  // One seed per run of fillable pixels of row y between left and right.
  void queueRuns(int left, int right, int y) {
    bool inRun = false;
    // Columns 4 to 7 with only column 6 closed queue 4 and 7. A run reaching past left or right is
    // completed by fillSpan().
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
  // The other methods index without checks and rely on this test. The size is multiplied as
  // size_t, so a large sheet does not overflow int.
  if (width <= 0 || height <= 0 || seedX < 0 || seedY < 0 || seedX >= width || seedY >= height ||
      pixels.size() < static_cast<std::size_t>(width) * height * 4) {
    return {};
  }
  return ScanlineFill(pixels, width, height, seedX, seedY, color, tolerance).run(seedX, seedY);
}
