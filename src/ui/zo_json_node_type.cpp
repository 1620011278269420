/*
 * Translates the type names found in layout files into JsonNodeType through two fixed tables, one
 * for each dialect. Both public functions pass their table to the same search, so an unknown name
 * ends as kJsonNodeSkipped in either dialect.
 */
#include "ui/zo_json_node_type.h"

#include <array>
#include <utility>

namespace {

template <std::size_t N>
JsonNodeType lookUp(const std::array<std::pair<std::string_view, JsonNodeType>, N>& table,
                    std::string_view name) {
  // The comparison is exact and case-sensitive: "Panel" is found, "panel" is not.
  for (const auto& [key, type] : table) {
    if (key == name) return type;
  }
  return kJsonNodeSkipped;
}

}  // namespace

JsonNodeType jsonNodeTypeOfClassname(std::string_view classname) {
  // The row count is part of the type, so a new row needs the 9 raised with it; one row too many
  // does not compile.
  static constexpr std::array<std::pair<std::string_view, JsonNodeType>, 9> kTable{{
      {"Panel", kJsonNodeLayer},
      {"ImageView", kJsonNodeSprite},
      {"Button", kJsonNodeButton},
      {"Label", kJsonNodeLabel},
      {"MuSpineView", kJsonNodeSkeleton},
      {"LabelBMFont", kJsonNodeBMFont},
      {"ScrollView", kJsonNodeScroll},
      {"ListView", kJsonNodeList},
      {"PageView", kJsonNodePage},
  }};
  return lookUp(kTable, classname);
}

JsonNodeType jsonNodeTypeOfCtype(std::string_view ctype) {
  // Several names may share a kind, but the dialects differ: "ImageViewObjectData" is an image
  // view here, while the older "ImageView" becomes a sprite.
  static constexpr std::array<std::pair<std::string_view, JsonNodeType>, 16> kTable{{
      {"PanelObjectData", kJsonNodeLayer},
      {"LayerObjectData", kJsonNodeLayer},
      {"SingleNodeObjectData", kJsonNodeLayer},
      {"SpriteObjectData", kJsonNodeSprite},
      {"MuSpriteObjectData", kJsonNodeSprite},
      {"ButtonObjectData", kJsonNodeButton},
      {"TextObjectData", kJsonNodeLabel},
      {"MuSpineObjectData", kJsonNodeSkeleton},
      {"TextBMFontObjectData", kJsonNodeBMFont},
      {"ScrollViewObjectData", kJsonNodeScroll},
      {"ListViewObjectData", kJsonNodeList},
      {"PageViewObjectData", kJsonNodePage},
      {"ImageViewObjectData", kJsonNodeImageView},
      {"ParticleObjectData", kJsonNodeParticle},
      {"ProjectNodeObjectData", kJsonNodeLayerJson},
      {"GameMapObjectData", kJsonNodeTiledMap},
  }};
  return lookUp(kTable, ctype);
}
