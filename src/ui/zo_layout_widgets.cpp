/*
 * Makes and fills the widget nodes that a layout reader asks for. Loading an image first checks
 * that it exists and then reads it, so a missing image and an unreadable one are logged with
 * different messages. Outlines and shadows are further labels made from the same style through
 * makeLabel and added as children of the label. Their negative z-orders put them behind its text,
 * a shadow at -2 lying below an outline at -1.
 */
#include "ui/zo_layout_widgets.h"

#include <algorithm>

#include "eng/io/file_utils.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite_frame_cache.h"
#include "ui/zo_layout_fields.h"
#include "ui/zo_skeleton_animation.h"
#include "ui/zo_sprite.h"

namespace zo_layout {
namespace {

// Glyphs are rasterised at the font size: a size from a file is kept within reason.
constexpr float kMinFontSize = 1.0f;
constexpr float kMaxFontSize = 256.0f;

}  // namespace

bool imageExists(const std::string& path, bool spriteFrame, ZoLayoutFields& fields) {
  const bool found =
      spriteFrame ? eng::SpriteFrameCache::getInstance().getSpriteFrameByName(path) != nullptr
                  : eng::FileUtils::getInstance().isFileExist(path);
  if (!found) fields.warn("image \"" + path + "\" not found, widget left out");
  return found;
}

bool loadSprite(ZoSprite& sprite, const std::string& path, bool spriteFrame,
                ZoLayoutFields& fields) {
  // imageExists has already logged a missing image, so returning here keeps each failure to one
  // log line.
  if (!imageExists(path, spriteFrame, fields)) return false;
  const bool loaded =
      spriteFrame ? sprite.initWithSpriteFrameName(path) : sprite.initWithFile(path, true);
  if (!loaded) fields.warn("image \"" + path + "\" cannot be read, widget left out");
  return loaded;
}

eng::Label* makeLabel(const LabelStyle& style) {
  const float size = std::clamp(style.fontSize, kMinFontSize, kMaxFontSize);
  // A name that is not an existing file, the empty one included, goes to the system font call
  // instead.
  if (!style.font.empty() && eng::FileUtils::getInstance().isFileExist(style.font)) {
    return eng::Label::createWithTTF(style.text, style.font, size, style.dimensions,
                                     style.hAlignment, style.vAlignment);
  }
  return eng::Label::createWithSystemFont(style.text, style.font, size, style.dimensions,
                                          style.hAlignment, style.vAlignment);
}

namespace {

// A copy of the label's text behind it at offset from its own place.
void addCopyBehind(eng::Label& label, const LabelStyle& style, const eng::Color3B& color,
                   eng::Vec2 offset, int zOrder) {
  eng::Label* copy = makeLabel(style);
  if (copy == nullptr) return;
  copy->setTextColor(eng::Color4B(color, 255));
  copy->setAnchorPoint(eng::Vec2::ZERO);
  copy->setPosition(offset);
  label.addChild(copy, zOrder);
}

}  // namespace

void addOutline(eng::Label& label, const LabelStyle& style, const eng::Color3B& color, float size) {
  constexpr float kMaxOutline = 16.0f;
  const float d = std::clamp(size, 0.0f, kMaxOutline);
  // A size of zero or less adds no copies at all.
  if (d == 0.0f) return;
  for (const eng::Vec2 direction :
       {eng::Vec2(-1, -1), eng::Vec2(0, -1), eng::Vec2(1, -1), eng::Vec2(-1, 0), eng::Vec2(1, 0),
        eng::Vec2(-1, 1), eng::Vec2(0, 1), eng::Vec2(1, 1)}) {
    // The directions are not normalised: with size 2 a straight copy is moved by 2, a diagonal one
    // by (2, 2), about 2.8 away.
    addCopyBehind(label, style, color, direction * d, -1);
  }
}

void addShadow(eng::Label& label, const LabelStyle& style, const eng::Color3B& color,
               eng::Vec2 offset) {
  addCopyBehind(label, style, color, offset, -2);
}

void startSkeleton(ZoSkeletonAnimation& skeleton, const std::string& skin,
                   const std::string& animation, bool loop) {
  // An empty name leaves the skeleton's present skin or animation alone.
  if (!skin.empty()) skeleton.setSkin(skin);
  if (!animation.empty()) skeleton.playAnimation(animation, loop, 0);
}

}  // namespace zo_layout
