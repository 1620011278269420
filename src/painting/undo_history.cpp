/*
 * Records canvas tiles as they were before each step, so that a caller can put them back. Within
 * beginStep and endStep the caller asks unsavedTiles what an area still needs, passes those pixels
 * to saveTile before painting over them, and later takes the step back with popStep. One flag per
 * tile stops a second save in the same step, and bytes_ follows the pixel data held by all steps.
 */
#include "painting/undo_history.h"

#include <algorithm>

namespace {

// The one colour of every pixel, or nothing.
bool singleColor(const eng::Image& image, eng::Color4B& color) {
  const std::uint8_t* data = image.getData();
  for (std::size_t i = 4; i < image.getDataSize(); i += 4) {
    if (!std::equal(data, data + 4, data + i)) return false;
  }
  color = {data[0], data[1], data[2], data[3]};
  return true;
}

}  // namespace

// Sizes round up to whole tiles: 768 x 1363 gives 12 columns and 22 rows, the last row 19 pixels
// high.
UndoHistory::UndoHistory(int canvasWidth, int canvasHeight)
    : width_(std::max(0, canvasWidth)),
      height_(std::max(0, canvasHeight)),
      columns_((width_ + kTileSize - 1) / kTileSize),
      rows_((height_ + kTileSize - 1) / kTileSize),
      savedInOpenStep_(static_cast<std::size_t>(columns_) * rows_, 0) {}

void UndoHistory::beginStep() {
  endStep();
  steps_.emplace_back();
  open_ = true;
  std::fill(savedInOpenStep_.begin(), savedInOpenStep_.end(), 0);
}

void UndoHistory::endStep() {
  if (!open_) return;
  open_ = false;
  // Dropped before the limits are checked, so an empty step cannot push out an old one. The newest
  // step stays even if it alone exceeds kMaxBytes.
  if (steps_.back().empty()) steps_.pop_back();
  while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) dropOldest();
}

std::vector<PixelRect> UndoHistory::unsavedTiles(const PixelRect& rect) const {
  std::vector<PixelRect> tiles;
  const PixelRect area = rect.intersect({0, 0, width_, height_});
  if (!open_ || area.empty()) return tiles;
  // The right and bottom edges are exclusive, hence the - 1: an area from 60 to 70 touches columns
  // 0 and 1, one ending at 64 only column 0.
  for (int row = area.top / kTileSize; row <= (area.bottom() - 1) / kTileSize; ++row) {
    for (int column = area.left / kTileSize; column <= (area.right() - 1) / kTileSize; ++column) {
      const PixelRect tile =
          PixelRect{column * kTileSize, row * kTileSize, kTileSize, kTileSize}.intersect(
              {0, 0, width_, height_});
      if (savedInOpenStep_[tileIndex(tile)] == 0) tiles.push_back(tile);
    }
  }
  return tiles;
}

void UndoHistory::saveTile(const PixelRect& tile, eng::Image* pixels) {
  if (!open_ || pixels == nullptr || pixels->getWidth() != tile.width ||
      pixels->getHeight() != tile.height) {
    return;
  }
  std::uint8_t& saved = savedInOpenStep_[tileIndex(tile)];
  // The first save wins, since later pixels would already contain this step's painting.
  if (saved != 0) return;
  saved = 1;
  SavedTile entry{tile, nullptr, {}};
  if (!singleColor(*pixels, entry.color)) {
    entry.pixels = pixels;
    bytes_ += pixels->getDataSize();
  }
  steps_.back().push_back(std::move(entry));
}

UndoHistory::Step UndoHistory::popStep() {
  // An open step is closed first, so it can be taken back as well.
  endStep();
  if (steps_.empty()) return {};
  Step step = std::move(steps_.back());
  steps_.pop_back();
  bytes_ -= bytesOf(step);
  return step;
}

void UndoHistory::clear() {
  steps_.clear();
  open_ = false;
  bytes_ = 0;
}

std::size_t UndoHistory::tileIndex(const PixelRect& tile) const {
  // Row by row: with 12 columns, the tile at left 128, top 64 has index 1 * 12 + 2 = 14.
  return static_cast<std::size_t>(tile.top / kTileSize) * columns_ + tile.left / kTileSize;
}

std::size_t UndoHistory::bytesOf(const Step& step) {
  std::size_t bytes = 0;
  for (const SavedTile& tile : step) {
    if (tile.pixels) bytes += tile.pixels->getDataSize();
  }
  return bytes;
}

void UndoHistory::dropOldest() {
  bytes_ -= bytesOf(steps_.front());
  steps_.pop_front();
}
