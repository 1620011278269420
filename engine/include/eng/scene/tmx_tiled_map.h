#pragma once
// TMXTiledMap: an orthogonal tiled map read from a TMX file — its tilesets (embedded or in
// an external .tsx file, with the image's colour key applied) and tile layers (data as CSV,
// XML tiles, or base64 optionally zlib/gzip compressed), those inside groups included. Each
// layer is a child TMXLayer with the layer's opacity, visibility and offset, drawing all
// its tiles with one quad command per tileset. Row 0 of a layer is the top row; the map's
// lower-left corner is at its origin. Tile flip flags are read and dropped (tiles draw
// unflipped); infinite maps are refused.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture_region.h"
#include "eng/scene/node.h"

namespace eng {

class ShaderProgram;

// One tileset: a grid of tiles cut from one image.
struct TMXTileset {
  std::uint32_t firstGid = 1;
  Size tileSize;
  int spacing = 0;
  int margin = 0;
  TextureRegion image;
  Size imageSize;  // pixels

  // The tile's rectangle in the image (pixels, origin top-left).
  [[nodiscard]] Rect rectForGid(std::uint32_t gid) const;
  // Tiles across and down the image: one margin, then tiles `spacing` apart.
  [[nodiscard]] int columns() const;
  [[nodiscard]] int rows() const;
  // True when gid names a tile inside this tileset's image.
  [[nodiscard]] bool holds(std::uint32_t gid) const;
};

class TMXLayer : public Node {
 public:
  static TMXLayer* create(const std::string& name, int columns, int rows, const Size& tileSize,
                          std::vector<std::uint32_t> gids,
                          const std::vector<TMXTileset>* tilesets) {
    return createAutoreleased<TMXLayer>(name, columns, rows, tileSize, std::move(gids), tilesets);
  }
  using Node::init;
  // tilesets: the map's, which outlives the layer (not owned).
  bool init(const std::string& name, int columns, int rows, const Size& tileSize,
            std::vector<std::uint32_t> gids, const std::vector<TMXTileset>* tilesets);

  [[nodiscard]] const std::string& getLayerName() const { return layerName_; }
  [[nodiscard]] Size getLayerSize() const;
  // The tile at column x, row y (row 0 at the top); 0 for none or outside the layer.
  [[nodiscard]] std::uint32_t getTileGIDAt(const Vec2& tile) const;
  // The lower-left corner of that tile in the layer's space.
  [[nodiscard]] Vec2 getPositionAt(const Vec2& tile) const;

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

 private:
  struct TileQuad {
    Rect local;
    Rect texels;  // in the tileset's texture, pixels
  };
  // The tiles of one tileset, drawn with one command.
  struct Batch {
    const TMXTileset* tileset;  // in the map's list; not owned
    std::size_t begin;
    std::size_t end;
    Size texturePixels;  // the texture's size when the quads were built (an atlas page grows)
  };
  void buildTiles();
  [[nodiscard]] bool texturesResized() const;
  void rebuildQuads(const Mat4& transform, Color4B color);

  std::string layerName_;
  int columns_ = 0;
  int rows_ = 0;
  Size tileSize_;
  std::vector<std::uint32_t> gids_;
  const std::vector<TMXTileset>* tilesets_ = nullptr;  // the map's; not owned
  std::vector<TileQuad> tiles_;
  std::vector<Batch> batches_;
  std::vector<Quad> quads_;
  std::unique_ptr<QuadCommand[]> commands_;  // one per batch
  ShaderProgram* program_ = nullptr;         // the shader cache's, looked up once; not owned
  bool quadsDirty_ = true;
  Color4B lastColor_;
};

class TMXTiledMap : public Node {
 public:
  // Null (logged) when the file is missing, malformed or not orthogonal.
  static TMXTiledMap* create(const std::string& file) {
    return createAutoreleased<TMXTiledMap>(file);
  }
  using Node::init;
  bool init(const std::string& file);

  [[nodiscard]] const Size& getMapSize() const { return mapSize_; }  // in tiles
  [[nodiscard]] const Size& getTileSize() const { return tileSize_; }
  [[nodiscard]] TMXLayer* getLayer(const std::string& name) const;
  [[nodiscard]] const std::vector<TMXTileset>& getTilesets() const { return tilesets_; }

 private:
  Size mapSize_;
  Size tileSize_;
  std::vector<TMXTileset> tilesets_;
};

}  // namespace eng
