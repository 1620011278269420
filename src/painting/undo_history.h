#pragma once
// UndoHistory: what the canvas looked like before each of its last steps, kept as the tiles
// a step changed (a tile of one colour costs four bytes). A step is everything painted from
// the first finger down to the last finger up, or one fill or clear. The oldest steps are
// dropped beyond kMaxSteps or kMaxBytes of saved pixels.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/image.h"
#include "painting/pixel_rect.h"

class UndoHistory {
 public:
  static constexpr int kTileSize = 64;
  static constexpr std::size_t kMaxSteps = 32;
  // Twenty whole-canvas steps of the design size (768 x 1363) fit.
  static constexpr std::size_t kMaxBytes = std::size_t{96} << 20;

  // A tile as it was before a step.
  struct SavedTile {
    PixelRect rect;
    eng::RefPtr<eng::Image> pixels;  // null for a tile of one colour
    eng::Color4B color;              // that colour
  };
  using Step = std::vector<SavedTile>;

  UndoHistory(int canvasWidth, int canvasHeight);

  // Opens a new step (closing an open one).
  void beginStep();
  // Closes the open step; a step that saved nothing is dropped.
  void endStep();
  [[nodiscard]] bool isStepOpen() const { return open_; }
  // The tiles under rect (clipped to the canvas) the open step has not saved yet.
  [[nodiscard]] std::vector<PixelRect> unsavedTiles(const PixelRect& rect) const;
  // Keeps a tile's pixels (retained; exactly one tile of unsavedTiles) in the open step.
  void saveTile(const PixelRect& tile, eng::Image* pixels);

  [[nodiscard]] bool canUndo() const { return !steps_.empty(); }
  // Takes the newest closed step; empty when there is none.
  [[nodiscard]] Step popStep();
  [[nodiscard]] std::size_t getStepCount() const { return steps_.size(); }
  [[nodiscard]] std::size_t getSavedBytes() const { return bytes_; }
  void clear();

 private:
  [[nodiscard]] std::size_t tileIndex(const PixelRect& tile) const;
  static std::size_t bytesOf(const Step& step);
  void dropOldest();

  int width_;
  int height_;
  int columns_;
  int rows_;
  std::deque<Step> steps_;  // oldest first
  bool open_ = false;
  std::vector<std::uint8_t> savedInOpenStep_;  // one flag per tile
  std::size_t bytes_ = 0;                      // pixel bytes of all steps
};
