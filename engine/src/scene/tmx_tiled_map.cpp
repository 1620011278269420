/*
 * Loads a tile map into a node with one child layer per tile layer, and draws each layer as quads
 * batched by tileset. The reader's plain data first becomes a list of tilesets sorted by first
 * gid; each layer then turns its gids into tiles, pairing a rectangle in the layer with one in the
 * texture. Layers and their batches point into the map's own tileset list, so it must be complete
 * and sorted before the first layer is made and stay unchanged while they live. Quads are kept
 * between frames and rebuilt only when something they depend on changes.
 */
#include "eng/scene/tmx_tiled_map.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "eng/base/file_number.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "scene/quad_geometry.h"
#include "scene/tmx_reader.h"

namespace eng {
namespace {

constexpr const char* kTag = "TMXTiledMap";

// Where a tile stands in a layer's row-major gid list.
std::size_t tileIndex(int column, int row, int columns) {
  // Widened before multiplying, so the product is not computed in int. With 10 columns, column 3
  // of row 2 is at 23.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
         static_cast<std::size_t>(column);
}

// The tileset's image with every pixel of the colour key made transparent; a texture of its
// own, cached under the file and the key.
TextureRegion keyedImage(const std::string& path, Color3B key) {
  // The colour is part of the cache key, so one image used with two colour keys gives two
  // textures; 255, 0, 255 ends in #trans=ff00ff.
  const std::string cacheKey =
      TextureCache::fullPathFor(path) + formatString("#trans=%02x%02x%02x", key.r, key.g, key.b);
  TextureCache& cache = TextureCache::getInstance();
  if (Texture2D* cached = cache.getTextureForKey(cacheKey)) return TextureRegion::whole(cached);
  Image image;
  if (!image.initWithImageFile(path)) return {};
  std::vector<std::uint8_t> pixels(image.getData(), image.getData() + image.getDataSize());
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    // Alpha is not compared. Colour is zeroed along with alpha because the layers blend as
    // premultiplied, where leftover colour would still be added to the picture.
    if (pixels[i] == key.r && pixels[i + 1] == key.g && pixels[i + 2] == key.b) {
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i), 4, 0);
    }
  }
  if (!image.initWithPixels(image.getWidth(), image.getHeight(), std::move(pixels))) return {};
  return TextureRegion::whole(cache.addImage(&image, cacheKey));
}

std::optional<TMXTileset> loadTileset(const TmxTilesetData& data, const std::string& map) {
  if (!FileUtils::getInstance().isFileExist(data.imagePath)) {
    log(kTag, "%s: %s", "create",
        (map + ": tileset image " + data.imagePath + " is missing").c_str());
    return std::nullopt;
  }
  TMXTileset tileset;
  tileset.firstGid = data.firstGid;
  tileset.tileSize = {static_cast<float>(data.tileWidth), static_cast<float>(data.tileHeight)};
  tileset.spacing = data.spacing;
  tileset.margin = data.margin;
  // A failure to decode is logged by the image or the cache.
  tileset.image = data.transparentColor
                      ? keyedImage(data.imagePath, *data.transparentColor)
                      : TextureCache::getInstance().getRegionForFile(data.imagePath);
  if (!tileset.image.isValid()) return std::nullopt;
  // The size of the region, not of the whole texture: tiles are counted within the image, and
  // buildTiles adds the region's origin later.
  tileset.imageSize = tileset.image.rect.size;
  return tileset;
}

// How many tiles of `tile` pixels, `spacing` apart, fit along `length` after one margin (the
// editor's rule: the far edge needs no margin).
int tilesAlong(float length, int tile, int spacing, int margin) {
  const auto step = static_cast<long long>(tile) + spacing;
  // One spacing is added because the last tile needs no gap after it. Tile 32, spacing 2 and
  // margin 1 on a length of 135 give 136 / 34 = 4 tiles; a length of 134 gives 3.
  const long long room =
      integralFrom<int>(length).value_or(0) - static_cast<long long>(margin) + spacing;
  return step > 0 && room > 0 ? static_cast<int>(room / step) : 0;
}

}  // namespace

// --- TMXTileset ----------------------------------------------------------------------

int TMXTileset::columns() const {
  return tilesAlong(imageSize.width, static_cast<int>(tileSize.width), spacing, margin);
}

int TMXTileset::rows() const {
  return tilesAlong(imageSize.height, static_cast<int>(tileSize.height), spacing, margin);
}

// A smaller gid must be rejected first, as the unsigned subtraction would wrap. A first gid of 5
// with 4 columns and 2 rows holds 5 to 12.
bool TMXTileset::holds(std::uint32_t gid) const {
  if (gid < firstGid) return false;
  return gid - firstGid <
         static_cast<std::uint64_t>(columns()) * static_cast<std::uint64_t>(rows());
}

// Expects a gid that holds() accepts; the result is relative to the image's top left. With first
// gid 1, 4 columns, tile 32, spacing 2 and margin 1, gid 7 is index 6, column 2 of row 1, at (69,
// 35).
Rect TMXTileset::rectForGid(std::uint32_t gid) const {
  const int index = static_cast<int>(gid - firstGid);
  const int perRow = std::max(columns(), 1);
  const int column = index % perRow;
  const int row = index / perRow;
  return {static_cast<float>(margin + column * (tileSize.width + spacing)),
          static_cast<float>(margin + row * (tileSize.height + spacing)), tileSize.width,
          tileSize.height};
}

// --- TMXLayer ------------------------------------------------------------------------

bool TMXLayer::init(const std::string& name, int columns, int rows, const Size& tileSize,
                    std::vector<std::uint32_t> gids, const std::vector<TMXTileset>* tilesets) {
  if (columns < 0 || rows < 0 ||
      static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows) > kTmxMaxTiles) {
    log(kTag, "%s: %s", "TMXLayer", ("layer " + name + " has a size out of range").c_str());
    return false;
  }
  layerName_ = name;
  columns_ = columns;
  rows_ = rows;
  tileSize_ = tileSize;
  gids_ = std::move(gids);
  // A short list is padded with gid 0, the empty cell, and a long one is cut, so every tileIndex
  // inside the grid is valid.
  gids_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  tilesets_ = tilesets;
  setContentSize(getLayerSize());
  // Last, because it reads the grid, the tile size and the tilesets set above.
  buildTiles();
  return true;
}

Size TMXLayer::getLayerSize() const {
  return {columns_ * tileSize_.width, rows_ * tileSize_.height};
}

std::uint32_t TMXLayer::getTileGIDAt(const Vec2& tile) const {
  const int x = static_cast<int>(tile.x);
  const int y = static_cast<int>(tile.y);
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return 0;
  return gids_[tileIndex(x, y, columns_)];
}

// Rows count down from the top, positions up from the bottom: with 10 rows of 32 pixels, row 0
// lies at y 288 and row 9 at 0.
Vec2 TMXLayer::getPositionAt(const Vec2& tile) const {
  return {tile.x * tileSize_.width, (rows_ - 1 - tile.y) * tileSize_.height};
}

// Walks the whole grid once per tileset, which puts the tiles of one tileset side by side, so that
// a batch is just a range of tiles_.
void TMXLayer::buildTiles() {
  // Tilesets in ascending first gid: a gid belongs to the last one that starts at or below it.
  for (const TMXTileset& tileset : *tilesets_) {
    const std::size_t begin = tiles_.size();
    const TMXTileset* next =
        &tileset + 1 == tilesets_->data() + tilesets_->size() ? nullptr : &tileset + 1;
    for (int row = 0; row < rows_; ++row) {
      for (int col = 0; col < columns_; ++col) {
        const std::uint32_t gid = gids_[tileIndex(col, row, columns_)];
        // An image may hold more tiles than its gid range: if this one reaches gid 20 and the next
        // starts at 17, gid 18 belongs to the next.
        if (!tileset.holds(gid) || (next != nullptr && gid >= next->firstGid)) continue;
        const Rect r = tileset.rectForGid(gid);
        // Placed on the map's grid but sized by its tileset, so a larger tile extends up and to
        // the right of its cell.
        tiles_.push_back({Rect(getPositionAt(Vec2(col, row)), tileset.tileSize),
                          Rect(tileset.image.rect.origin + r.origin, r.size)});
      }
    }
    if (tiles_.size() > begin) batches_.push_back({&tileset, begin, tiles_.size(), {}});
  }
  quads_.resize(tiles_.size());
  // Allocated once at its final size, as draw hands the renderer pointers to these commands.
  commands_ = std::make_unique<QuadCommand[]>(batches_.size());
}

// Texture coordinates are fractions of the texture's size, so a resize makes the stored quads
// wrong even if nothing moved.
bool TMXLayer::texturesResized() const {
  return std::ranges::any_of(batches_, [](const Batch& batch) {
    return batch.tileset->image.texture->getContentSizeInPixels() != batch.texturePixels;
  });
}

void TMXLayer::rebuildQuads(const Mat4& transform, Color4B color) {
  for (Batch& batch : batches_) {
    const Size page = batch.tileset->image.texture->getContentSizeInPixels();
    for (std::size_t i = batch.begin; i < batch.end; ++i) {
      const Rect& t = tiles_[i].texels;
      const Rect uv(t.getMinX() / page.width, t.getMinY() / page.height, t.size.width / page.width,
                    t.size.height / page.height);
      quads_[i] = transformedQuad(transform, tiles_[i].local, texCoordsForUv(uv), color);
    }
    batch.texturePixels = page;
  }
  lastColor_ = color;
  quadsDirty_ = false;
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr || tiles_.empty()) return;
  const Color4B color =
      vertexColor(getDisplayedColor(), getDisplayedOpacity(), BlendFunc::ALPHA_PREMULTIPLIED);
  if (quadsDirty_ || (flags & kFlagTransformDirty) != 0 || color != lastColor_ ||
      texturesResized()) {
    rebuildQuads(transform, color);
  }
  if (program_ == nullptr) program_ = texturedProgram(false);
  for (std::size_t b = 0; b < batches_.size(); ++b) {
    const Batch& batch = batches_[b];
    commands_[b].init(getGlobalZOrder(), batch.tileset->image.texture.get(), program_,
                      BlendFunc::ALPHA_PREMULTIPLIED,
                      std::span<const Quad>(quads_).subspan(batch.begin, batch.end - batch.begin));
    renderer->addCommand(&commands_[b]);
  }
}

// --- TMXTiledMap ---------------------------------------------------------------------

bool TMXTiledMap::init(const std::string& file) {
  std::optional<TmxMapData> data = readTmxFile(file);
  if (!data) return false;
  mapSize_ = {static_cast<float>(data->columns), static_cast<float>(data->rows)};
  tileSize_ = {static_cast<float>(data->tileWidth), static_cast<float>(data->tileHeight)};
  setContentSize({mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height});
  for (const TmxTilesetData& tileset : data->tilesets) {
    if (std::optional<TMXTileset> loaded = loadTileset(tileset, file)) {
      tilesets_.push_back(std::move(*loaded));
    }
  }
  // buildTiles takes the next element as the end of a gid range. Sorting also has to come before
  // any layer stores a pointer to an element.
  std::sort(tilesets_.begin(), tilesets_.end(),
            [](const TMXTileset& a, const TMXTileset& b) { return a.firstGid < b.firstGid; });
  int z = 0;
  for (TmxLayerData& read : data->layers) {
    TMXLayer* layer = TMXLayer::create(read.name, read.columns, read.rows, tileSize_,
                                       std::move(read.gids), &tilesets_);
    if (layer == nullptr) continue;
    // Rounded, not cut: an opacity of 0.5 gives 128.
    layer->setOpacity(static_cast<std::uint8_t>(std::lround(read.opacity * 255)));
    layer->setVisible(read.visible);
    layer->setPosition(read.offset.x, -read.offset.y);  // the editor's y runs down
    addChild(layer, z++, read.name);
  }
  return true;
}

// Null when no child has the name or the child found is not a tile layer.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  return dynamic_cast<TMXLayer*>(getChildByName(name));
}

}  // namespace eng
