#pragma once
// JsonNodeType: the kind of a layout widget, from the older dialect's
// "classname" or the newer dialect's "ctype", and the node it becomes.

#include <string_view>

enum JsonNodeType : int {
  kJsonNodeSkipped = 0,     // not a known kind: the widget and its subtree are left out
  kJsonNodeLayer = 1,       // ZoLayer
  kJsonNodeSprite = 2,      // ZoSprite
  kJsonNodeButton = 3,      // ZoButton
  kJsonNodeLabel = 4,       // engine text label
  kJsonNodeSkeleton = 5,    // ZoSkeletonAnimation
  kJsonNodeBMFont = 6,      // engine bitmap-font label
  kJsonNodeScroll = 7,      // scroll list
  kJsonNodeList = 8,        // scroll list
  kJsonNodePage = 9,        // scroll list in paging mode
  kJsonNodeImageView = 10,  // ZoSpriteImageView
  kJsonNodeParticle = 11,   // engine particle system
  kJsonNodeLayerJson = 12,  // nested newer-dialect layout
  kJsonNodeTiledMap = 13,   // engine tiled map
};

[[nodiscard]] JsonNodeType jsonNodeTypeOfClassname(std::string_view classname);
[[nodiscard]] JsonNodeType jsonNodeTypeOfCtype(std::string_view ctype);
// Kinds 7 to 9.
[[nodiscard]] constexpr bool isScrollNodeType(JsonNodeType type) {
  return type >= kJsonNodeScroll && type <= kJsonNodePage;
}
