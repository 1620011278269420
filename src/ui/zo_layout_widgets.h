#pragma once
// What both layout readers do to make and fill widget nodes: images that must
// exist, labels of a TrueType file or an installed font, skeletons started on
// their animation.

#include <string>

#include "eng/base/color.h"
#include "eng/base/vec2.h"
#include "eng/text/text_layout.h"

namespace eng {
class Label;
}
class ZoLayoutFields;
class ZoSkeletonAnimation;
class ZoSprite;

namespace zo_layout {

// True when the image file (or, with spriteFrame, the cached frame) exists; one log line
// through fields otherwise.
[[nodiscard]] bool imageExists(const std::string& path, bool spriteFrame, ZoLayoutFields& fields);
// Shows the image in the sprite; false (logged) when it cannot be had.
[[nodiscard]] bool loadSprite(ZoSprite& sprite, const std::string& path, bool spriteFrame,
                              ZoLayoutFields& fields);
// What a text label is made of.
struct LabelStyle {
  std::string text;
  std::string font;  // a TrueType file, else an installed family ("" the default face)
  float fontSize = 20;
  eng::Size dimensions;
  eng::TextHAlignment hAlignment = eng::TextHAlignment::kCenter;
  eng::TextVAlignment vAlignment = eng::TextVAlignment::kCenter;
};
// A label of that style, the size kept within 1..256; null when it cannot be made.
[[nodiscard]] eng::Label* makeLabel(const LabelStyle& style);
// Copies of the text in `color` behind the label, `size` away in eight directions.
void addOutline(eng::Label& label, const LabelStyle& style, const eng::Color3B& color, float size);
// A copy of the text in `color` behind the label, moved by offset.
void addShadow(eng::Label& label, const LabelStyle& style, const eng::Color3B& color,
               eng::Vec2 offset);
// Skin (when not empty) and the animation on track 0 (when not empty).
void startSkeleton(ZoSkeletonAnimation& skeleton, const std::string& skin,
                   const std::string& animation, bool loop);

}  // namespace zo_layout
