#pragma once
// The parts the panels over the game screen share: picture buttons, numbers in the game's
// bitmap font, the best-height plate and the touch listener that keeps every touch from the
// screen below.

#include <functional>
#include <string>

#include "eng/base/vec2.h"

namespace eng {
class EventListenerTouchOneByOne;
class Label;
class Node;
class Sprite;
}  // namespace eng
class ZoButton;

namespace panel_parts {

inline constexpr const char* kNumberFont = "game/images/UI/number.fnt";
inline constexpr const char* kHintFile = "game/images/UI/hint.png";

// A button of the image, anchored at its centre, that swallows its touches and hands each
// click to onClick with the button; null (logged) when the image cannot be loaded.
[[nodiscard]] ZoButton* makeButton(const std::string& file, std::function<void(ZoButton*)> onClick);
// "%d" of the value in the number font at the scale, anchored at the middle of its left edge,
// added to the parent; null (logged) when the font cannot be read.
eng::Label* addNumberLabel(eng::Node& parent, int value, float scale, eng::Vec2 position);
// The plate "best.png" with the best height on it, placed near the top of a panel of
// width x height; null (logged) when the image cannot be loaded.
[[nodiscard]] eng::Sprite* makeBestPlate(float width, float height);
// The mark of unseen achievements on the button's top right corner, when there are any;
// null otherwise.
eng::Node* addAchievementHint(eng::Node& button);
// A one-by-one listener for the node, by its place in the scene graph, swallowing every touch
// it claims; the caller sets its handlers. The dispatcher drops it with the node.
eng::EventListenerTouchOneByOne* listenSwallowing(eng::Node& node);

}  // namespace panel_parts
