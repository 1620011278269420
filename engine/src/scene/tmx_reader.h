#pragma once
// Reading a TMX map as the map editor writes it into plain data: the tilesets (embedded or
// in an external .tsx file), and every tile layer, those inside groups included, with its
// opacity, visibility and offset. Every number is bounded before it sizes anything:
// tile sizes, spacing and margins, and the tiles of all layers together.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/vec2.h"

namespace eng {

inline constexpr int kTmxMaxTileSide = 4096;  // also bounds spacing and margin
// Tiles of all layers of a map together.
inline constexpr std::size_t kTmxMaxTiles = std::size_t{1} << 20;

struct TmxTilesetData {
  std::uint32_t firstGid = 1;
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  std::string imagePath;                    // as the file service finds it
  std::optional<Color3B> transparentColor;  // the image's colour key
};

struct TmxLayerData {
  std::string name;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint32_t> gids;  // columns x rows, row by row from the top
  float opacity = 1;
  bool visible = true;
  Vec2 offset;  // pixels, y down as the editor writes it
};

struct TmxMapData {
  int columns = 0;
  int rows = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  std::vector<TmxTilesetData> tilesets;
  std::vector<TmxLayerData> layers;  // in drawing order
};

// The map, or nothing with one log line when the file is missing, malformed, not orthogonal
// or infinite. A tileset or layer that cannot be read is left out with one log line.
[[nodiscard]] std::optional<TmxMapData> readTmxFile(const std::string& file);

}  // namespace eng
