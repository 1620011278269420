#include "eng/scene/tmx_tiled_map.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "io/base64.h"
#include "scene/inflate.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

constexpr const char* kTag = "TMXTiledMap";
// The top three bits of a gid flip the tile; the rest is the tile.
constexpr std::uint32_t kGidMask = 0x1FFFFFFFu;

std::optional<std::vector<std::uint32_t>> csvGids(const char* text) {
  std::vector<std::uint32_t> gids;
  std::stringstream in(text);
  std::string cell;
  while (std::getline(in, cell, ',')) {
    const std::size_t first = cell.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) continue;
    gids.push_back(static_cast<std::uint32_t>(std::stoul(cell.substr(first))) & kGidMask);
  }
  return gids;
}

std::optional<std::vector<std::uint32_t>> base64Gids(const char* text, const std::string& comp) {
  std::optional<std::string> bytes = decodeBase64(text);
  if (bytes && !comp.empty()) bytes = inflateZlibOrGzip(*bytes, SIZE_MAX);
  if (!bytes || bytes->size() % 4 != 0) return std::nullopt;
  std::vector<std::uint32_t> gids(bytes->size() / 4);
  for (std::size_t i = 0; i < gids.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + i * 4);
    gids[i] = (b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24)) & kGidMask;
  }
  return gids;
}

// A layer's tiles, row by row from the top; nothing when the encoding is unknown or broken.
std::optional<std::vector<std::uint32_t>> layerGids(const pugi::xml_node& data) {
  const std::string encoding = data.attribute("encoding").as_string();
  try {
    if (encoding == "csv") return csvGids(data.child_value());
    if (encoding == "base64") {
      return base64Gids(data.child_value(), data.attribute("compression").as_string());
    }
  } catch (const std::exception&) {
    return std::nullopt;  // a CSV cell that is not a number
  }
  if (!encoding.empty()) return std::nullopt;
  std::vector<std::uint32_t> gids;
  for (const pugi::xml_node& tile : data.children("tile")) {
    gids.push_back(tile.attribute("gid").as_uint() & kGidMask);
  }
  return gids;
}

std::optional<TMXTileset> readTileset(const pugi::xml_node& node, const std::string& folder) {
  TMXTileset tileset;
  tileset.firstGid = node.attribute("firstgid").as_uint(1);
  tileset.tileSize = {node.attribute("tilewidth").as_float(),
                      node.attribute("tileheight").as_float()};
  tileset.spacing = node.attribute("spacing").as_int();
  tileset.margin = node.attribute("margin").as_int();
  const pugi::xml_node image = node.child("image");
  const std::string source = image.attribute("source").as_string();
  tileset.image = TextureCache::getInstance().getRegionForFile(
      (std::filesystem::path(folder) / source).string());
  if (!tileset.image.isValid()) return std::nullopt;
  tileset.imageSize = tileset.image.rect.size;
  return tileset;
}

}  // namespace

// --- TMXTileset ----------------------------------------------------------------------

int TMXTileset::columns() const {
  const float step = tileSize.width + static_cast<float>(spacing);
  return step > 0 ? static_cast<int>((imageSize.width - 2 * margin + spacing) / step) : 0;
}

bool TMXTileset::holds(std::uint32_t gid) const {
  if (gid < firstGid) return false;
  const float step = tileSize.height + static_cast<float>(spacing);
  const int rows =
      step > 0 ? static_cast<int>((imageSize.height - 2 * margin + spacing) / step) : 0;
  return gid - firstGid < static_cast<std::uint32_t>(std::max(columns() * rows, 0));
}

Rect TMXTileset::rectForGid(std::uint32_t gid) const {
  const int index = static_cast<int>(gid - firstGid);
  const int perRow = std::max(columns(), 1);
  return {static_cast<float>(margin + (index % perRow) * (tileSize.width + spacing)),
          static_cast<float>(margin + (index / perRow) * (tileSize.height + spacing)),
          tileSize.width, tileSize.height};
}

// --- TMXLayer ------------------------------------------------------------------------

bool TMXLayer::init(const std::string& name, int columns, int rows, const Size& tileSize,
                    std::vector<std::uint32_t> gids, const std::vector<TMXTileset>* tilesets) {
  layerName_ = name;
  columns_ = columns;
  rows_ = rows;
  tileSize_ = tileSize;
  gids_ = std::move(gids);
  gids_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  tilesets_ = tilesets;
  setContentSize(getLayerSize());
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
  return gids_[static_cast<std::size_t>(y * columns_ + x)];
}

Vec2 TMXLayer::getPositionAt(const Vec2& tile) const {
  return {tile.x * tileSize_.width, (rows_ - 1 - tile.y) * tileSize_.height};
}

void TMXLayer::buildTiles() {
  // Tilesets in ascending first gid: a gid belongs to the last one that starts at or below it.
  for (const TMXTileset& tileset : *tilesets_) {
    const std::size_t begin = tiles_.size();
    const TMXTileset* next =
        &tileset + 1 == tilesets_->data() + tilesets_->size() ? nullptr : &tileset + 1;
    for (int row = 0; row < rows_; ++row) {
      for (int col = 0; col < columns_; ++col) {
        const std::uint32_t gid = gids_[static_cast<std::size_t>(row * columns_ + col)];
        if (!tileset.holds(gid) || (next != nullptr && gid >= next->firstGid)) continue;
        const Rect r = tileset.rectForGid(gid);
        const Size page = tileset.image.texture->getContentSizeInPixels();
        const Vec2 origin = tileset.image.rect.origin + r.origin;
        tiles_.push_back({Rect(getPositionAt(Vec2(col, row)), tileset.tileSize),
                          Rect(origin.x / page.width, origin.y / page.height,
                               r.size.width / page.width, r.size.height / page.height)});
      }
    }
    if (tiles_.size() > begin) batches_.push_back({&tileset, begin, tiles_.size()});
  }
  quads_.resize(tiles_.size());
  commands_ = std::make_unique<QuadCommand[]>(batches_.size());
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr || tiles_.empty()) return;
  const Color4B color =
      vertexColor(getDisplayedColor(), getDisplayedOpacity(), BlendFunc::ALPHA_PREMULTIPLIED);
  if (quadsDirty_ || (flags & kFlagTransformDirty) != 0 || color != lastColor_) {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      quads_[i] = transformedQuad(transform, tiles_[i].local, texCoordsForUv(tiles_[i].uv), color);
    }
    lastColor_ = color;
    quadsDirty_ = false;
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
  const std::string text = FileUtils::getInstance().getStringFromFile(file);
  pugi::xml_document document;
  const pugi::xml_node map =
      document.load_string(text.c_str()) ? document.child("map") : pugi::xml_node();
  if (!map || std::strcmp(map.attribute("orientation").as_string(), "orthogonal") != 0) {
    log(kTag, "%s: %s", "create", (file + " is not an orthogonal TMX map").c_str());
    return false;
  }
  mapSize_ = {map.attribute("width").as_float(), map.attribute("height").as_float()};
  tileSize_ = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
  setContentSize({mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height});
  const std::string folder = std::filesystem::path(file).parent_path().string();
  for (const pugi::xml_node& node : map.children("tileset")) {
    if (std::optional<TMXTileset> tileset = readTileset(node, folder)) {
      tilesets_.push_back(std::move(*tileset));
    } else {
      log(kTag, "%s: %s", "create", (file + ": a tileset image cannot be loaded").c_str());
    }
  }
  std::sort(tilesets_.begin(), tilesets_.end(),
            [](const TMXTileset& a, const TMXTileset& b) { return a.firstGid < b.firstGid; });
  int z = 0;
  for (const pugi::xml_node& node : map.children("layer")) {
    const std::string name = node.attribute("name").as_string();
    std::optional<std::vector<std::uint32_t>> gids = layerGids(node.child("data"));
    if (!gids) {
      log(kTag, "%s: %s", "create", (file + ": layer " + name + " has unreadable data").c_str());
      continue;
    }
    TMXLayer* layer =
        TMXLayer::create(name, node.attribute("width").as_int(), node.attribute("height").as_int(),
                         tileSize_, std::move(*gids), &tilesets_);
    addChild(layer, z++, name);
  }
  return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  return dynamic_cast<TMXLayer*>(getChildByName(name));
}

}  // namespace eng
