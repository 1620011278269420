/*
 * Reads an orthogonal, finite TMX map into plain data: sizes, tilesets and a flat list of tile
 * layers. TmxReader checks the map as a whole first and refuses it with nothing; after that, a
 * faulty tileset or layer is logged and left out while the rest is kept. Layer data comes as CSV,
 * base64 or tile elements, and each form ends as gids with the flip bits masked off. Groups are
 * not kept as such: their opacity, visibility and offset are folded into the layers inside them.
 * tiles_ holds the running total that limits the map's size.
 */
#include "scene/tmx_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "io/base64.h"
#include "io/inflate.h"

namespace eng {
namespace {

constexpr const char* kTag = "TMXTiledMap";
// The top three bits of a gid flip the tile; the rest is the tile.
constexpr std::uint32_t kGidMask = 0x1FFFFFFFu;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text has to be a number that fits T: "12px", an empty text and an overflow give
// nothing, and so does "-1" for an unsigned T.
template <class T>
std::optional<T> integerOf(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The attribute as an integer in [low, high]; fallback when it is absent; nothing when it
// is present and not such an integer.
std::optional<int> intAttribute(const pugi::xml_node& node, const char* name, int fallback, int low,
                                int high) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::optional<int> value = integerOf<int>(trimmed(attribute.as_string()));
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// A finite float attribute; fallback when absent or not finite.
float floatAttribute(const pugi::xml_node& node, const char* name, float fallback) {
  const float value = node.attribute(name).as_float(fallback);
  return std::isfinite(value) ? value : fallback;
}

std::string folderOf(const std::string& file) {
  return std::filesystem::path(file).parent_path().string();
}

// The ".." steps are resolved in the text alone: folder "maps" and name "../img/a.png" give
// "img/a.png". An absolute name replaces the folder.
std::string beside(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).lexically_normal().string();
}

// "#rrggbb" or "rrggbb".
std::optional<Color3B> parseColorKey(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Six digits keep the value within 24 bits, so the shifts below split it cleanly: "ff8000" gives
  // 255, 128, 0.
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return Color3B{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb)};
}

// --- layer data ----------------------------------------------------------------------

// Each reader takes at most `cells` tiles: more in the file are ignored.
std::optional<std::vector<std::uint32_t>> csvGids(std::string_view text, std::size_t cells) {
  std::vector<std::uint32_t> gids;
  while (!text.empty() && gids.size() < cells) {
    const std::size_t comma = text.find(',');
    // Without a further comma, find returns npos and substr takes all the remaining text; the next
    // line then empties it, which ends the loop.
    const std::string_view cell = trimmed(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // Blank cells are passed over and not counted as empty tiles, so a comma at a line's end does
    // no harm: "1,2,", a line break and "3" give three tiles.
    if (cell.empty()) continue;
    const std::optional<std::uint32_t> gid = integerOf<std::uint32_t>(cell);
    // One bad cell rejects the whole layer, since skipping it would shift the tiles after it.
    if (!gid) return std::nullopt;
    gids.push_back(*gid & kGidMask);
  }
  return gids;
}

std::optional<std::vector<std::uint32_t>> base64Gids(const char* text, const std::string& comp,
                                                     std::size_t cells) {
  std::optional<std::string> bytes = decodeBase64(text);
  // The compression's name is not compared: a non-empty one sends the bytes to the inflater. The
  // limit is four bytes for each cell.
  if (bytes && !comp.empty()) bytes = inflateZlibOrGzip(*bytes, cells * 4);
  // Gids are four bytes wide, so a remainder means broken data. Fewer gids than cells are accepted
  // here and padded by readLayer.
  if (!bytes || bytes->size() % 4 != 0) return std::nullopt;
  std::vector<std::uint32_t> gids(std::min(bytes->size() / 4, cells));
  for (std::size_t i = 0; i < gids.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + i * 4);
    // Little-endian: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. The top byte is widened to
    // unsigned before its shift, as shifting by 24 in a signed int could reach the sign bit.
    gids[i] = (b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24)) & kGidMask;
  }
  return gids;
}

// A layer's tiles, row by row from the top; nothing when the encoding is unknown or broken.
std::optional<std::vector<std::uint32_t>> layerGids(const pugi::xml_node& data, std::size_t cells) {
  const std::string encoding = data.attribute("encoding").as_string();
  if (encoding == "csv") return csvGids(data.child_value(), cells);
  if (encoding == "base64") {
    return base64Gids(data.child_value(), data.attribute("compression").as_string(), cells);
  }
  if (!encoding.empty()) return std::nullopt;
  std::vector<std::uint32_t> gids;
  for (const pugi::xml_node& tile : data.children("tile")) {
    if (gids.size() == cells) break;
    // A tile element without a gid counts as 0, the empty tile.
    gids.push_back(tile.attribute("gid").as_uint() & kGidMask);
  }
  return gids;
}

// --- the file as a whole ---------------------------------------------------------------

class TmxReader {
 public:
  explicit TmxReader(std::string file) : file_(std::move(file)), folder_(folderOf(file_)) {}

  std::optional<TmxMapData> read() {
    if (!FileUtils::getInstance().isFileExist(file_)) return refuse("is missing");
    const std::string text = FileUtils::getInstance().getStringFromFile(file_);
    pugi::xml_document document;
    // A parse failure becomes a null node, so the test below covers broken XML, a missing map
    // element and a wrong orientation together.
    const pugi::xml_node map =
        document.load_string(text.c_str()) ? document.child("map") : pugi::xml_node();
    if (!map || std::strcmp(map.attribute("orientation").as_string(), "orthogonal") != 0) {
      return refuse("is not an orthogonal TMX map");
    }
    // Searches the whole tree for chunks as well, which catches chunked data in a map that lacks
    // the attribute.
    if (map.attribute("infinite").as_int() != 0 || map.find_node(isChunk)) {
      return refuse("is an infinite map, which is not supported");
    }
    if (!readMapSize(map)) return refuse("has a map or tile size out of range");
    for (const pugi::xml_node& node : map.children("tileset")) readTileset(node);
    readLayers(map, Group{});
    // Moves the result out, so a reader serves for one read; readTmxFile makes a fresh one for
    // each file.
    return std::move(map_);
  }

 private:
  // What a group passes on to the layers inside it.
  struct Group {
    float opacity = 1;
    bool visible = true;
    Vec2 offset;
  };

  static bool isChunk(const pugi::xml_node& node) { return std::strcmp(node.name(), "chunk") == 0; }

  // Returns nullopt so that read can log and give up in one statement.
  [[nodiscard]] std::nullopt_t refuse(const std::string& why) const {
    log(kTag, "%s: %s", "create", (file_ + " " + why).c_str());
    return std::nullopt;
  }

  // Unlike refuse, this does not end the read: the caller drops one tileset or layer, or just its
  // colour key, and goes on.
  void skip(const std::string& why) const {
    log(kTag, "%s: %s", "create", (file_ + ": " + why).c_str());
  }

  bool readMapSize(const pugi::xml_node& map) {
    const auto columns = intAttribute(map, "width", 0, 0, static_cast<int>(kTmxMaxTiles));
    const auto rows = intAttribute(map, "height", 0, 0, static_cast<int>(kTmxMaxTiles));
    const auto tileWidth = intAttribute(map, "tilewidth", 0, 0, kTmxMaxTileSide);
    const auto tileHeight = intAttribute(map, "tileheight", 0, 0, kTmxMaxTileSide);
    if (!columns || !rows || !tileWidth || !tileHeight) return false;
    map_.columns = *columns;
    map_.rows = *rows;
    map_.tileWidth = *tileWidth;
    map_.tileHeight = *tileHeight;
    return true;
  }

  // An embedded tileset, or one in an external file beside the map.
  void readTileset(const pugi::xml_node& node) {
    // An absent firstgid counts as 1, while a present one must be valid.
    const auto firstGid =
        integerOf<std::uint32_t>(trimmed(node.attribute("firstgid").as_string("1")));
    // Gid 0 stands for an empty tile, and a value above the mask could not match a layer's masked
    // gids.
    if (!firstGid || *firstGid == 0 || *firstGid > kGidMask) {
      return skip("a tileset has no valid firstgid");
    }
    const std::string source = node.attribute("source").as_string();
    if (source.empty()) return readTilesetBody(node, *firstGid, folder_, "tileset");
    const std::string path = beside(folder_, source);
    // A missing file becomes empty text, which fails to parse and ends in the same message as a
    // broken one.
    const std::string text = FileUtils::getInstance().isFileExist(path)
                                 ? FileUtils::getInstance().getStringFromFile(path)
                                 : std::string();
    pugi::xml_document document;
    const pugi::xml_node tileset =
        document.load_string(text.c_str()) ? document.child("tileset") : pugi::xml_node();
    if (!tileset) return skip("external tileset " + source + " cannot be read");
    // Image paths are relative to the file that names them. For "maps/a.tmx" with the source
    // "sets/b.tsx", an image "c.png" is found at "maps/sets/c.png".
    readTilesetBody(tileset, *firstGid, folderOf(path), "tileset " + source);
  }

  void readTilesetBody(const pugi::xml_node& node, std::uint32_t firstGid,
                       const std::string& folder, const std::string& what) {
    TmxTilesetData tileset;
    tileset.firstGid = firstGid;
    const auto tileWidth = intAttribute(node, "tilewidth", 0, 1, kTmxMaxTileSide);
    const auto tileHeight = intAttribute(node, "tileheight", 0, 1, kTmxMaxTileSide);
    const auto spacing = intAttribute(node, "spacing", 0, 0, kTmxMaxTileSide);
    const auto margin = intAttribute(node, "margin", 0, 0, kTmxMaxTileSide);
    if (!tileWidth || !tileHeight || !spacing || !margin) {
      return skip(what + " has a tile size, spacing or margin out of range");
    }
    const pugi::xml_node image = node.child("image");
    const std::string source = image.attribute("source").as_string();
    if (source.empty())
      return skip(what + " has no single image (image collections are not supported)");
    tileset.tileWidth = *tileWidth;
    tileset.tileHeight = *tileHeight;
    tileset.spacing = *spacing;
    tileset.margin = *margin;
    tileset.imagePath = beside(folder, source);
    if (const pugi::xml_attribute trans = image.attribute("trans")) {
      tileset.transparentColor = parseColorKey(trans.as_string());
      // A bad colour key costs the tileset its transparency and nothing more; it is still added
      // below.
      if (!tileset.transparentColor) skip(what + " has a colour key that is not a colour");
    }
    map_.tilesets.push_back(std::move(tileset));
  }

  // Tile layers in document order, groups read through.
  void readLayers(const pugi::xml_node& parent, const Group& group) {
    for (const pugi::xml_node& node : parent.children()) {
      if (std::strcmp(node.name(), "layer") == 0) {
        readLayer(node, group);
      } else if (std::strcmp(node.name(), "group") == 0) {
        // Recursion puts a group's layers where the group stands, so map_.layers stays in document
        // order.
        readLayers(node, inside(node, group));
      }
    }
  }

  // Opacities multiply, offsets add, and one hidden level hides all within: a layer at 0.5 in a
  // group at 0.5 ends at 0.25.
  static Group inside(const pugi::xml_node& node, const Group& outer) {
    return {outer.opacity * opacityOf(node),
            outer.visible && node.attribute("visible").as_int(1) != 0,
            outer.offset +
                Vec2(floatAttribute(node, "offsetx", 0), floatAttribute(node, "offsety", 0))};
  }

  static float opacityOf(const pugi::xml_node& node) {
    return std::clamp(floatAttribute(node, "opacity", 1), 0.0f, 1.0f);
  }

  void readLayer(const pugi::xml_node& node, const Group& group) {
    TmxLayerData layer;
    layer.name = node.attribute("name").as_string();
    const auto columns = intAttribute(node, "width", 0, 0, static_cast<int>(kTmxMaxTiles));
    const auto rows = intAttribute(node, "height", 0, 0, static_cast<int>(kTmxMaxTiles));
    if (!columns || !rows) return skip("layer " + layer.name + " has a size out of range");
    const std::size_t cells = static_cast<std::size_t>(*columns) * static_cast<std::size_t>(*rows);
    // tiles_ does not exceed kTmxMaxTiles, so the subtraction cannot wrap. The test stands before
    // the data is decoded, so an oversized layer is dropped without that work.
    if (cells > kTmxMaxTiles - tiles_) {
      return skip("layer " + layer.name + " takes the map beyond " + std::to_string(kTmxMaxTiles) +
                  " tiles");
    }
    std::optional<std::vector<std::uint32_t>> gids = layerGids(node.child("data"), cells);
    if (!gids) return skip("layer " + layer.name + " has unreadable data");
    // Counted after the data has proved readable, so a skipped layer takes nothing from the limit.
    tiles_ += cells;
    layer.columns = *columns;
    layer.rows = *rows;
    layer.gids = std::move(*gids);
    // The readers stop at cells, so this can only lengthen the list: short data is filled up with
    // empty tiles.
    layer.gids.resize(cells, 0);
    // A layer carries the same attributes as a group, so its own values are folded in by the same
    // step.
    const Group own = inside(node, group);
    layer.opacity = own.opacity;
    layer.visible = own.visible;
    layer.offset = own.offset;
    map_.layers.push_back(std::move(layer));
  }

  // Declared before folder_, whose initialiser reads it; members are initialised in this order.
  std::string file_;
  std::string folder_;
  TmxMapData map_;
  std::size_t tiles_ = 0;  // of the layers read so far
};

}  // namespace

std::optional<TmxMapData> readTmxFile(const std::string& file) { return TmxReader(file).read(); }

}  // namespace eng
