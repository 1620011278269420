#pragma once
// TextureFrame: a key frame that changes a sprite's picture when entered —
// a sprite-frame name from a sheet, or an image file. Nodes that are not
// sprites are left alone; a picture that cannot be found logs one line and
// leaves the sprite as it was.

#include <string>

#include "eng/timeline/frame.h"

namespace eng {

class TextureFrame : public Frame {
 public:
  static TextureFrame* create() { return createAutoreleased<TextureFrame>(); }
  bool init() { return true; }
  [[nodiscard]] Frame* clone() const override;
  void onEnter(Frame* next, int currentFrameIndex) override;

  // An image file, or a sprite-frame name when the sheet is set.
  [[nodiscard]] const std::string& getTextureName() const { return textureName_; }
  void setTextureName(const std::string& name) { textureName_ = name; }
  // The sprite sheet (property list) defining the frame; empty for an image file.
  [[nodiscard]] const std::string& getSpriteSheet() const { return spriteSheet_; }
  void setSpriteSheet(const std::string& sheet) { spriteSheet_ = sheet; }

 private:
  std::string textureName_;
  std::string spriteSheet_;
};

}  // namespace eng
