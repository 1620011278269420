// Reading maps as the map editor writes them, and the limits on what a map may ask for.

#include "scene/tmx_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/base64.h"
#include "support/fixture_file.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::readTmxFile;
using eng::TmxMapData;

// Returns the file's bytes unchanged, thanks to binary mode. A file that cannot be opened gives an
// empty string and no failure here.
std::string fixtureText(const std::string& name) {
  std::ifstream file(test::fixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Keeps the order of map.layers, so comparing the result checks the drawing order as well as the
// names.
std::vector<std::string> layerNames(const TmxMapData& map) {
  std::vector<std::string> names;
  for (const auto& layer : map.layers) names.push_back(layer.name);
  return names;
}

class TmxReaderTest : public ::testing::Test {
 protected:
  // A map of `body` on a 4 x 4 orthogonal grid of 8-pixel tiles.
  std::string writeMap(const std::string& body, const std::string& name = "map.tmx") {
    // The adjacent literals join into one map header before body is appended. Calls with the
    // default name share one path, so a test reads each map before it writes the next.
    folder_.write(name,
                  R"(<?xml version="1.0"?><map orientation="orthogonal" width="4" height="4" )"
                  R"(tilewidth="8" tileheight="8">)" +
                      body + "</map>");
    return folder_ / name;
  }

  // GoogleTest builds a new fixture object for each test, so each test has its own folder object.
  test::TempFolder folder_;
};

TEST_F(TmxReaderTest, LayersInsideGroupsAreReadInDrawingOrder) {
  test::LogCapture logs;
  const auto map = readTmxFile(test::fixturePath("tmx/groups.tmx"));
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(layerNames(*map),
            (std::vector<std::string>{"Layer 1", "Group 1 Layer 2", "Group 1 Layer 1",
                                      "Group 2 Layer 2", "Group 2 Layer 1"}));
  // The last layer sits inside a group and still has its full grid of 20 x 14 = 280 cells.
  EXPECT_EQ(map->layers[4].gids.size(), 20u * 14u);
  ASSERT_EQ(map->tilesets.size(), 1u);
  EXPECT_EQ(map->tilesets[0].transparentColor, (eng::Color3B{255, 0, 255}));
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TmxReaderTest, OpacityColourKeyAndOffsetsAreRead) {
  const auto sewers = readTmxFile(test::fixturePath("tmx/sewers.tmx"));
  ASSERT_TRUE(sewers.has_value());
  ASSERT_EQ(sewers->layers.size(), 2u);
  EXPECT_FLOAT_EQ(sewers->layers[0].opacity, 1.0f);
  EXPECT_FLOAT_EQ(sewers->layers[1].opacity, 0.49f);
  EXPECT_EQ(sewers->layers[1].gids.size(), 2500u);
  EXPECT_EQ(sewers->tilesets[0].transparentColor, (eng::Color3B{255, 0, 255}));

  const auto desert = readTmxFile(test::fixturePath("tmx/desert.tmx"));
  ASSERT_TRUE(desert.has_value());
  ASSERT_EQ(desert->tilesets.size(), 1u);
  EXPECT_EQ(desert->tilesets[0].margin, 1);
  EXPECT_EQ(desert->tilesets[0].spacing, 1);
  // In this format gid 0 marks an empty cell, so a nonzero first cell shows that real tile data
  // was read.
  EXPECT_NE(desert->layers[0].gids[0], 0u);

  test::LogCapture missingTileset;  // its .tsx is not among the fixtures
  const auto offsets = readTmxFile(test::fixturePath("tmx/offsets.tmx"));
  ASSERT_TRUE(offsets.has_value());
  // A tileset that cannot be read does not cost the map its layers: all five are still there, with
  // their offsets.
  ASSERT_EQ(offsets->layers.size(), 5u);
  EXPECT_EQ(offsets->layers[2].offset, eng::Vec2(16, -16));
  EXPECT_EQ(offsets->layers[4].offset, eng::Vec2(1.5f, -1.5f));
}

TEST_F(TmxReaderTest, InfiniteAndNonOrthogonalMapsAreRefusedWithOneLine) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"tmx/infinite.tmx", "infinite"},
               {"tmx/hexagonal-mini.tmx", "not an orthogonal"},
               {"tmx/isometric_grass_and_water.tmx", "not an orthogonal"},
               {"tmx/none.tmx", "missing"}};
  for (const auto& c : cases) {
    // Made anew for each case, so the count of one line covers a single read.
    test::LogCapture logs;
    EXPECT_FALSE(readTmxFile(test::fixturePath(c.file)).has_value()) << c.file;
    // Fatal on purpose: the next check indexes lines()[0], which must exist.
    ASSERT_EQ(logs.lines().size(), 1u) << c.file;
    EXPECT_EQ(logs.count(c.message), 1) << logs.lines()[0];
  }
}

TEST_F(TmxReaderTest, AnExternalTilesetIsReadBesideTheMapOrRefusedWithOneLine) {
  // The map is first read without its .tsx beside it, then again once that file is written. The
  // first read keeps the map and its three layers, drops the tileset and logs one line. The inner
  // block ends the first log capture before the second begins.
  folder_.write("maps/island.tmx", fixtureText("tmx/island.tmx"));
  {
    test::LogCapture logs;
    const auto map = readTmxFile(folder_ / "maps/island.tmx");
    ASSERT_TRUE(map.has_value());
    EXPECT_TRUE(map->tilesets.empty());
    EXPECT_EQ(map->layers.size(), 3u);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.count("external tileset beach_tileset.tsx cannot be read"), 1);
  }
  folder_.write("maps/beach_tileset.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="beach_tileset" tilewidth="16" tileheight="16" spacing="2" margin="3" tilecount="936" columns="36">
 <image source="art/beach_tileset.png" trans="00ff00" width="576" height="416"/>
</tileset>)");
  test::LogCapture logs;
  const auto map = readTmxFile(folder_ / "maps/island.tmx");
  ASSERT_TRUE(map.has_value());
  ASSERT_EQ(map->tilesets.size(), 1u);
  const eng::TmxTilesetData& tileset = map->tilesets[0];
  // The .tsx text above has no firstgid, so this value comes from the map's own reference to the
  // tileset.
  EXPECT_EQ(tileset.firstGid, 1u);
  EXPECT_EQ(tileset.tileWidth, 16);
  EXPECT_EQ(tileset.spacing, 2);
  EXPECT_EQ(tileset.margin, 3);
  // The image path is resolved against the folder of the .tsx, here maps/, and not against the
  // working directory.
  EXPECT_EQ(tileset.imagePath, folder_ / "maps/art/beach_tileset.png");
  // The colour is written as "00ff00", without a leading #, and reads as pure green.
  EXPECT_EQ(tileset.transparentColor, (eng::Color3B{0, 255, 0}));
  EXPECT_TRUE(logs.lines().empty());
}

// Every limit: the largest value passes, one more is refused with one line.
TEST_F(TmxReaderTest, TileSizeSpacingAndMarginAreBounded) {
  // The test writes no t.png, yet the first case is read without a log line: reading a tileset
  // does not need its image file.
  const auto tileset = [](const std::string& attributes) {
    return "<tileset " + attributes + R"(><image source="t.png"/></tileset>)";
  };
  // 4096 is accepted for all four sizes at once and 4097 is refused. The margin 2147483647 is the
  // largest 32-bit int, so adding anything to it would overflow. A firstgid of 0 is refused
  // because gid 0 already means an empty cell.
  const struct {
    std::string attributes;
    bool read;
  } cases[] = {
      {R"(firstgid="1" tilewidth="4096" tileheight="4096" spacing="4096" margin="4096")", true},
      {R"(firstgid="1" tilewidth="4097" tileheight="8")", false},
      {R"(firstgid="1" tilewidth="8" tileheight="0")", false},
      {R"(firstgid="1" tilewidth="0.001" tileheight="8")", false},
      {R"(firstgid="1" tilewidth="8" tileheight="8" margin="2147483647")", false},
      {R"(firstgid="1" tilewidth="8" tileheight="8" spacing="-1")", false},
      {R"(firstgid="0" tilewidth="8" tileheight="8")", false},
  };
  for (const auto& c : cases) {
    test::LogCapture logs;
    const auto map = readTmxFile(writeMap(tileset(c.attributes)));
    // A bad tileset is dropped on its own; the map itself is still returned.
    ASSERT_TRUE(map.has_value()) << c.attributes;
    EXPECT_EQ(map->tilesets.size(), c.read ? 1u : 0u) << c.attributes;
    EXPECT_EQ(logs.lines().size(), c.read ? 0u : 1u) << c.attributes;
  }
}

TEST_F(TmxReaderTest, TheTilesOfAllLayersAreBounded) {
  // The sizes are long long so that a case can state a width beyond 32 bits. The data holds two
  // cells whatever the size, and a layer with so short a list is still accepted.
  const auto layer = [](const std::string& name, long long width, long long height) {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><data encoding=\"csv\">1,2</data></layer>";
  };
  struct Case {
    std::string layers;
    std::vector<std::string> read;
  };
  // The limit is 1024 x 1024 = 1048576 tiles, summed over the layers. "half" and "other half" take
  // 524288 each and fill it exactly, so a single tile more is refused. 70000 x 70000 is
  // 4900000000, which does not fit in 32 bits, and 4294967297 is 2^32 + 1, which would pass as a
  // width of 1 if cut to 32 bits.
  const Case cases[] = {
      {layer("all", 1024, 1024), {"all"}},
      {layer("over", 1024, 1025), {}},
      {layer("half", 1024, 512) + layer("other half", 512, 1024) + layer("one more", 1, 1),
       {"half", "other half"}},
      {layer("negative", -1, 4), {}},
      {layer("huge", 70000, 70000), {}},
      {layer("beyond int", 4294967297LL, 1), {}},
  };
  for (const Case& c : cases) {
    test::LogCapture logs;
    const auto map = readTmxFile(writeMap(c.layers));
    ASSERT_TRUE(map.has_value()) << c.layers;
    EXPECT_EQ(layerNames(*map), c.read) << c.layers;
    // One line is due where a layer was refused: when none was read, or when two of the three
    // were. The case that reads a single layer refuses nothing and logs nothing.
    EXPECT_EQ(logs.lines().size(), c.read.empty() || c.read.size() == 2 ? 1u : 0u) << c.layers;
  }
}

TEST_F(TmxReaderTest, CompressedDataInflatesToTheLayerAndNoFurther) {
  // A 2 x 2 layer: four gids inflate to 16 bytes; 17 are refused as broken data.
  const auto layer = [](const std::string& bytes) {
    // compressBound gives the largest size the packed data can take. compress2 then replaces it
    // with the size really written, and the string is cut to that before encoding.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
    packed.resize(size);
    return R"(<layer name="l" width="2" height="2"><data encoding="base64" compression="zlib">)" +
           eng::encodeBase64(packed) + "</data></layer>";
  };
  // Four 32-bit gids, low byte first. The length 16 must be given, because without it the string
  // would end at the first zero byte.
  const std::string fourGids("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0", 16);
  const auto fits = readTmxFile(writeMap(layer(fourGids)));
  ASSERT_TRUE(fits.has_value());
  ASSERT_EQ(fits->layers.size(), 1u);
  EXPECT_EQ(fits->layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  test::LogCapture logs;
  // The same 16 bytes followed by 1048576 zeros, which pack very small but inflate far beyond the
  // layer. The layer is dropped and the map is still returned.
  const auto bomb = readTmxFile(writeMap(layer(fourGids + std::string(1 << 20, '\0'))));
  ASSERT_TRUE(bomb.has_value());
  EXPECT_TRUE(bomb->layers.empty());
  EXPECT_EQ(logs.count("unreadable data"), 1);
}

TEST_F(TmxReaderTest, CsvCellsMustBeUnsignedIntegers) {
  // A letter, a negative number, 2^32 (one above the largest 32-bit gid) and an exponent. One bad
  // cell drops the whole layer with one line, even where the cells before it are good. The lists
  // are shorter than the four cells of the layer, but that alone is no reason for refusal, as the
  // test of the tile limit shows.
  for (const char* data : {"1,2,x", "1,-2", "4294967296", "1e3"}) {
    test::LogCapture logs;
    const auto map = readTmxFile(writeMap(std::string(R"(<layer name="l" width="2" height="2">)") +
                                          "<data encoding=\"csv\">" + data + "</data></layer>"));
    ASSERT_TRUE(map.has_value()) << data;
    EXPECT_TRUE(map->layers.empty()) << data;
    EXPECT_EQ(logs.lines().size(), 1u) << data;
  }
}

}  // namespace
