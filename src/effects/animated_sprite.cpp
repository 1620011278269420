/*
 * Plays the cells of a sprite sheet by moving the sprite's texture rectangle. Init checks the grid
 * and cuts it into rectangles once; after that the play time alone decides which frame shows, so
 * slow frames skip pictures instead of slowing the animation.
 */
#include "effects/animated_sprite.h"

#include <algorithm>
#include <cmath>

#include "eng/base/log.h"

namespace {

// Every cell must be at least one pixel in each direction and the rate finite and above 0, since
// the play time is divided by it. A frame count of 0 passes and stands for the whole grid.
bool fits(const AnimatedSprite::Sheet& sheet, const eng::Size& image) {
  const bool gridFits = sheet.columns >= 1 && sheet.rows >= 1 &&
                        sheet.columns <= AnimatedSprite::kMaxGridSide &&
                        sheet.rows <= AnimatedSprite::kMaxGridSide &&
                        image.width >= static_cast<float>(sheet.columns) &&
                        image.height >= static_cast<float>(sheet.rows);
  return gridFits && sheet.frameCount >= 0 && sheet.frameCount <= sheet.columns * sheet.rows &&
         std::isfinite(sheet.framesPerSecond) && sheet.framesPerSecond > 0.0f;
}

}  // namespace

bool AnimatedSprite::init(const std::string& file, const Sheet& sheet) {
  if (!Sprite::init(file)) return false;
  const eng::Size image = getTextureRect().size;
  if (!fits(sheet, image)) {
    eng::log("ZoUtils", "%s: %s", "AnimatedSprite", ("the grid does not fit " + file).c_str());
    return false;
  }
  // Cells are whole pixels: an image 130 wide with 4 columns gives cells of 32 and leaves 2 pixels
  // unused at the right.
  const float width = std::floor(image.width / static_cast<float>(sheet.columns));
  const float height = std::floor(image.height / static_cast<float>(sheet.rows));
  const int count = sheet.frameCount == 0 ? sheet.columns * sheet.rows : sheet.frameCount;
  for (int i = 0; i < count; ++i) {
    // Frames run along each row, then down: with 4 columns, frame 5 is column 1 of row 1.
    const int column = i % sheet.columns;
    const int row = i / sheet.columns;
    frames_.emplace_back(static_cast<float>(column) * width, static_cast<float>(row) * height,
                         width, height);
  }
  framesPerSecond_ = sheet.framesPerSecond;
  showFrame(0);
  scheduleUpdate();
  return true;
}

// Numbers out of range go to the nearest frame. The play time moves too, so playback goes on from
// there.
void AnimatedSprite::setFrameIndex(int index) {
  index = std::clamp(index, 0, getFrameCount() - 1);
  played_ = index / static_cast<double>(framesPerSecond_);
  showFrame(index);
}

void AnimatedSprite::update(float dt) {
  if (!playing_ || dt <= 0.0f) return;
  const double length = getFrameCount() / static_cast<double>(framesPerSecond_);
  played_ += dt;
  if (played_ >= length) {
    if (loops_) {
      // Keeps the overshoot, so looping does not drift.
      played_ = std::fmod(played_, length);
    } else {
      played_ = length;
      playing_ = false;
    }
  }
  const auto index = static_cast<int>(std::floor(played_ * framesPerSecond_));
  // At the end of a single run the time equals the full length: 8 frames would give index 8, which
  // is held at 7.
  showFrame(std::min(index, getFrameCount() - 1));
}

void AnimatedSprite::showFrame(int index) {
  // The rectangle is compared too, because after init the whole image may still be showing
  // although the index already matches.
  if (index == frameIndex_ && getTextureRect() == frames_[static_cast<std::size_t>(index)]) return;
  frameIndex_ = index;
  setTextureRect(frames_[static_cast<std::size_t>(index)]);
}
