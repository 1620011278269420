// Tile maps drawn as the map editor means them: margins, colour keys, layer opacity,
// groups and external tilesets.

#include "eng/scene/tmx_tiled_map.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_render_fixture.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::Image;
using test::colorNear;

const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
// The same colour as the trans="#ff00ff" key in the colour key test.
const Color4B kMagenta{255, 0, 255, 255};
const Color4B kBlack{0, 0, 0, 255};

// A test writes its tile image first, then calls showMap, because create settles the tilesets: a
// map whose image is absent comes back with none. The map then hangs in the scene for frame() to
// draw.
class TmxTiledMapTest : public test::SceneRenderTest {
 protected:
  // A one-row map of 10-pixel tiles with the given gids at design (20, 60): tile i covers
  // image x 20 + 10 i .. 30 + 10 i, rows 58..68.
  eng::TMXTiledMap* showMap(const std::string& name, const std::string& tileset,
                            const std::string& layers) {
    // The tileset text goes before the layers that use its gids. The map stays four tiles wide
    // even when a caller passes fewer gids.
    const std::string path = test::writeFixture(
        name, R"(<?xml version="1.0"?><map orientation="orthogonal" width="4" height="1" )"
              R"(tilewidth="10" tileheight="10">)" +
                  tileset + layers + "</map>");
    eng::TMXTiledMap* map = eng::TMXTiledMap::create(path);
    // A map that failed to load is not added to the scene; the null goes back to the caller, which
    // asserts on it before drawing.
    if (map != nullptr) {
      map->setPosition(20, 60);
      scene_->addChild(map);
    }
    return map;
  }
  static std::string layer(const std::string& gids, const std::string& attributes = "") {
    return R"(<layer name="l" width="4" height="1" )" + attributes + R"(><data encoding="csv">)" +
           gids + "</data></layer>";
  }
  // Samples the middle of a tile, clear of its edges: tile 2 covers x 40..50 and is read at 45,
  // and 63 is halfway down rows 58..68.
  static Color4B tileColour(const Image& shot, int i) { return shot.getPixel(25 + 10 * i, 63); }
};

// A 42-pixel image of 10-pixel tiles after a 2-pixel margin holds four tiles across: the
// margin is taken once, as the editor does.
TEST_F(TmxTiledMapTest, TheMarginIsSubtractedOnce) {
  test::writePng("tmx_margin_tiles.png", 42, 14, [](int x, int y) {
    const Color4B colours[] = {kRed, kGreen, kBlue, Color4B::WHITE};
    return x < 2 || y < 2 ? kMagenta : colours[(x - 2) / 10];
  });
  eng::TMXTiledMap* map =
      showMap("tmx_margin_map.tmx",
              R"(<tileset firstgid="1" tilewidth="10" tileheight="10" margin="2">)"
              R"(<image source="tmx_margin_tiles.png"/></tileset>)",
              layer("1,2,3,4"));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->getTilesets().size(), 1u);
  // 42 - 2 leaves 40 pixels, so four columns. Taking the margin off both sides would leave 38, so
  // three columns and no tile for gid 4.
  EXPECT_EQ(map->getTilesets()[0].columns(), 4);
  EXPECT_EQ(map->getTilesets()[0].rows(), 1);
  Image* shot = frame("tmx_margin");
  EXPECT_TRUE(colorNear(tileColour(*shot, 0), kRed));
  EXPECT_TRUE(colorNear(tileColour(*shot, 1), kGreen));
  EXPECT_TRUE(colorNear(tileColour(*shot, 2), kBlue));
  EXPECT_TRUE(colorNear(tileColour(*shot, 3), Color4B::WHITE));
}

TEST_F(TmxTiledMapTest, TheColourKeyIsTransparentAndLayerOpacityApplies) {
  // Tile 1 magenta on its left half, green on its right; tile 2 white.
  test::writePng("tmx_keyed_tiles.png", 20, 10,
                 [](int x, int) { return x < 5 ? kMagenta : (x < 10 ? kGreen : Color4B::WHITE); });
  // The two layers fill different cells, 0 and 2, so the half opacity of the second can be told
  // apart from the keyed tile in the first.
  eng::TMXTiledMap* map =
      showMap("tmx_keyed_map.tmx",
              R"(<tileset firstgid="1" tilewidth="10" tileheight="10">)"
              R"(<image source="tmx_keyed_tiles.png" trans="#ff00ff"/></tileset>)",
              layer("1,0,0,0") + layer("0,0,2,0", R"(opacity="0.5")"));
  ASSERT_NE(map, nullptr);
  Image* shot = frame("tmx_keyed");
  // Tile 0 starts at x 20, so 22 falls in its magenta half and 27 in its green half.
  EXPECT_TRUE(colorNear(shot->getPixel(22, 63), kBlack)) << "the key shows what is below";
  EXPECT_TRUE(colorNear(shot->getPixel(27, 63), kGreen));
  // White at half opacity over black is 127.5 a channel; the tolerance of 3 takes in the rounding.
  EXPECT_TRUE(colorNear(tileColour(*shot, 2), {128, 128, 128, 255}, 3));
}

TEST_F(TmxTiledMapTest, GroupsPassOnOpacityVisibilityAndOffset) {
  test::writePng("tmx_group_tiles.png", 10, 10, [](int, int) { return Color4B::WHITE; });
  const std::string tileset =
      R"(<tileset firstgid="1" tilewidth="10" tileheight="10"><image source="tmx_group_tiles.png"/></tileset>)";
  // The inner group sets nothing itself, so the opacity and offset seen on its layer must have
  // come down through two levels.
  eng::TMXTiledMap* map =
      showMap("tmx_group_map.tmx", tileset,
              R"(<group name="g" opacity="0.5" offsetx="10"><group name="inner">)" +
                  layer("1,0,0,0", R"(name="shown")") + "</group></group>" +
                  R"(<group visible="0">)" + layer("0,0,0,1", R"(name="hidden")") + "</group>");
  ASSERT_NE(map, nullptr);
  Image* shot = frame("tmx_groups");
  // The offset of 10 is one tile width: the gid in cell 0 is drawn in cell 1, leaving cell 0
  // black.
  EXPECT_TRUE(colorNear(tileColour(*shot, 0), kBlack));
  EXPECT_TRUE(colorNear(tileColour(*shot, 1), {128, 128, 128, 255}, 3));
  // The hidden layer has its tile in cell 3, which would be white if the group's visible="0" did
  // not reach it.
  EXPECT_TRUE(colorNear(tileColour(*shot, 3), kBlack));
}

TEST_F(TmxTiledMapTest, AnExternalTilesetDrawsAndAMissingImageIsOneLine) {
  test::writePng("tmx_external_tiles.png", 10, 10, [](int, int) { return kBlue; });
  // The tileset file holds no firstgid; the map's own tileset element supplies it.
  test::writeFixture("tmx_external_set.tsx", R"(<?xml version="1.0"?>
<tileset name="set" tilewidth="10" tileheight="10"><image source="tmx_external_tiles.png"/></tileset>)");
  eng::TMXTiledMap* map =
      showMap("tmx_external_map.tmx", R"(<tileset firstgid="1" source="tmx_external_set.tsx"/>)",
              layer("0,1"));
  ASSERT_NE(map, nullptr);
  Image* shot = frame("tmx_external");
  EXPECT_TRUE(colorNear(tileColour(*shot, 1), kBlue));

  // Capturing starts after the first map is loaded and drawn, so the count covers only the load
  // below.
  test::LogCapture logs;
  eng::TMXTiledMap* missing = showMap(
      "tmx_external_missing.tmx",
      R"(<tileset firstgid="1" tilewidth="10" tileheight="10"><image source="none.png"/></tileset>)",
      layer("1"));
  ASSERT_NE(missing, nullptr);
  // The map itself survives a missing image; just the tileset is dropped, leaving gid 1 with no
  // tiles behind it.
  EXPECT_TRUE(missing->getTilesets().empty());
  // Exactly one line in all, so the gid left without a tileset must not log a second.
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.count("tileset image"), 1);
}

}  // namespace
