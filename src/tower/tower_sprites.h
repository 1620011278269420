#pragma once
// Image sprites of the tower, made in one place: every floor piece, flag, cloud and marker
// is a framework sprite (never made touchable) created from its file and placed by an anchor.

#include <string>

#include "eng/base/vec2.h"
#include "eng/scene/node.h"
#include "ui/zo_sprite.h"

namespace tower {

// A sprite of the image with the anchor and position; it passes its opacity on to its
// children, so a fading block fades its tiles' decorations too. Null when the image cannot
// be loaded (the loader logs it).
[[nodiscard]] ZoSprite* makeImage(const std::string& file, const eng::Vec2& anchor,
                                  const eng::Vec2& position);
// makeImage, added to `parent` at local z-order `z`.
ZoSprite* addImage(eng::Node* parent, const std::string& file, const eng::Vec2& anchor,
                   const eng::Vec2& position, int z = 0);
// Scales the node horizontally so that its content is `width` wide; a node without width
// is left alone.
void stretchToWidth(eng::Node* node, float width);

}  // namespace tower
