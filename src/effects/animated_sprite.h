#pragma once
// AnimatedSprite: a sprite that plays the frames of a sheet — an image cut into a grid of
// equal frames, read row by row from the top left — at a steady rate, looping or once.
// The frame shown follows from the time played, so it never drifts from the rate.

#include <string>
#include <vector>

#include "eng/scene/sprite.h"

class AnimatedSprite : public eng::Sprite {
 public:
  // The grid may hold fewer frames than cells (frameCount 0: all of them).
  struct Sheet {
    int columns = 1;
    int rows = 1;
    int frameCount = 0;
    float framesPerSecond = 12.0f;
  };
  // The largest grid side a sheet may have.
  static constexpr int kMaxGridSide = 64;

  // Null with a log line when the file cannot be loaded or the grid does not fit it.
  static AnimatedSprite* create(const std::string& file, const Sheet& sheet) {
    return eng::createAutoreleased<AnimatedSprite>(file, sheet);
  }
  using Sprite::init;
  bool init(const std::string& file, const Sheet& sheet);

  // Plays from the frame shown; a sprite plays from creation.
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  // Looping (the default) starts over after the last frame; otherwise it stops there.
  void setLoops(bool loops) { loops_ = loops; }
  [[nodiscard]] int getFrameCount() const { return static_cast<int>(frames_.size()); }
  [[nodiscard]] int getFrameIndex() const { return frameIndex_; }
  // Shows a frame (bounded to the sheet) and plays on from it.
  void setFrameIndex(int index);

  void update(float dt) override;

 private:
  void showFrame(int index);

  std::vector<eng::Rect> frames_;  // in the image's pixels, origin top-left
  float framesPerSecond_ = 12.0f;
  double played_ = 0.0;  // seconds since the first frame
  int frameIndex_ = 0;
  bool playing_ = true;
  bool loops_ = true;
};
