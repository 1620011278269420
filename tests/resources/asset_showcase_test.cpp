// Screens of the resources drawn by the engine, for a person to judge as one game: each skin's
// tower pieces on the scenery, and the panels, buttons and fonts. Saved as PNGs in the test's
// output folder (showcase_skin1.png, showcase_skin2.png, showcase_ui.png). Every piece must
// load and every one on the plain sheet must leave ink where it stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/scene/director.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/scene.h"
#include "engine/scene/scene_render_fixture.h"
#include "tower/floor.h"
#include "tower/floor_picture.h"
#include "tower/tower_sprites.h"
#include "ui/zo_layer_json.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1363;
constexpr float kFloorHeight = 64.0f;
const eng::Color4B kSheetColour{40, 44, 60, 255};

// Far-background tiles of the two lowest rows, bottom row first, left then right.
constexpr int kLowerTiles[] = {3, 4, 1, 2};
// Floor widths from the ground up: full floors, cut ones, and below one tile.
constexpr float kFloorWidths[] = {320, 300, 272, 240, 216, 180, 150, 120, 90, 60, 40, 24};

eng::GraphicsContext* showcaseContext() {
  static eng::GraphicsContext* context = eng::createHeadlessContext(kWidth, kHeight).release();
  return context;
}

class AssetShowcase : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(showcaseContext(), nullptr) << "no headless GLES 2.0 context";
    ASSERT_TRUE(showcaseContext()->makeCurrent());
    ASSERT_TRUE(renderer_.init());
    const eng::Size size(kWidth, kHeight);
    renderer_.setDesignSize(size);
    renderer_.setViewport({0, 0, kWidth, kHeight});
    scene_ = test::runEmptyScene(renderer_, size);
  }
  void TearDown() override {
    director().reset();
    director().setRenderer(nullptr);
    eng::AutoreleasePool::getInstance().drain();
  }
  static eng::Director& director() { return eng::Director::getInstance(); }

  // Draws a frame and saves it as name.png in the test's output folder; the upright image.
  eng::Image* capture(const std::string& name) {
    renderer_.clear(eng::Color4F::BLACK);
    director().drawFrame(0.0f);
    eng::Image* image = showcaseContext()->newImage();
    EXPECT_NE(image, nullptr);
    if (image != nullptr) {
      EXPECT_TRUE(image->savePng(test::outputPath(name + ".png")));
    }
    return image;
  }

  // An image sprite added to the scene, counted as missing when it does not load.
  eng::Node* place(const std::string& file, eng::Vec2 anchor, eng::Vec2 position,
                   float scale = 1.0f) {
    eng::Node* sprite = tower::addImage(scene_.get(), file, anchor, position);
    if (sprite == nullptr) {
      ADD_FAILURE() << file << " does not load";
      return nullptr;
    }
    sprite->setScale(scale);
    return sprite;
  }

  void addScenery() {
    for (int i = 0; i < 4; ++i) {
      place(tower::imageName("game/images/p001/mainScenenBGP_%02d.png", kLowerTiles[i]), {0, 0},
            {static_cast<float>(i % 2) * 384.0f, static_cast<float>(i / 2) * 700.0f});
    }
    place("game/images/p001/buttomFloor_001.png", {0.5f, 0}, {384, 0});
    place("game/images/p001/buttomFloor_002.png", {0.5f, 0}, {384, 0});
    for (int k = 1; k <= 6; ++k) {
      const float x = static_cast<float>(k % 3) * 260.0f + 120.0f;
      place(tower::imageName("game/images/p001/cloud%03d.png", k), {0.5f, 0.5f},
            {x, 780.0f + static_cast<float>(k) * 85.0f});
    }
  }

  // The base and a stack of landed floors in the skin, as the game builds them, with a flying
  // floor over it and a cut piece beside the top.
  void addTower(int skin) {
    const std::string folder = tower::skinFolder(skin);
    // Skin 1's base stands 22 right of the tower axis with 45 clear rows above its roof.
    const float axis = kWidth / 2.0f;
    const float baseTop = skin == 1 ? 568.0f : 520.0f;
    const float firstFloor = skin == 1 ? baseTop - 45.0f : baseTop;
    place(folder + "/buttomFloor_003.png", {0.5f, 1.0f}, {axis + (skin == 1 ? 22.0f : 0), baseTop});
    float y = firstFloor;
    int index = 0;
    for (const float width : kFloorWidths) {
      Floor* floor = Floor::createFlyingFloor(width, index++, 0, 0, skin);
      floor->updateFlyingFloor(width, skin, false);
      eng::Node* picture = floor->getFlyingFloor();
      picture->setPosition(axis - width * 0.5f, y);
      scene_->addChild(picture);
      y += kFloorHeight;
    }
    Floor* flying = Floor::createFlyingFloor(200, index, 0, 0, skin);
    flying->getFlyingFloor()->setPosition(40, y - kFloorHeight * 1.5f);
    scene_->addChild(flying->getFlyingFloor());
    eng::Node* cut = place(folder + "/dieFloor.png", {0, 0}, {560, y - kFloorHeight * 2});
    if (cut != nullptr) tower::stretchToWidth(cut, 48);
  }

  eng::Renderer renderer_;
  eng::RefPtr<eng::Scene> scene_;
};

TEST_F(AssetShowcase, EachSkinsTowerOnTheScenery) {
  for (const int skin : {1, 2}) {
    scene_->removeAllChildrenWithCleanup(true);
    addScenery();
    addTower(skin);
    ASSERT_NE(capture("showcase_skin" + std::to_string(skin)), nullptr);
    // The lower floors at twice the size, where seams between tiles and fillers would show.
    scene_->setAnchorPoint({0, 0});
    scene_->setScale(2.0f);
    scene_->setPosition(-192.0f * 2.0f, -420.0f * 2.0f);
    ASSERT_NE(capture("showcase_skin" + std::to_string(skin) + "_zoom"), nullptr);
    scene_->setScale(1.0f);
    scene_->setPosition(0, 0);
  }
}

// Pieces of the sheet, each where a person can compare it with the others.
struct SheetPiece {
  const char* file;
  float x, y, scale;
};
constexpr SheetPiece kSheet[] = {
    {"game/images/UI/achiPanel.png", 150, 300, 0.5f},
    {"game/images/UI/dailyPanel.png", 460, 380, 0.4f},
    {"infoDialog/infoBg.png", 665, 200, 0.35f},
    {"game/images/UI/pauseRightBGP.png", 690, 500, 0.4f},
    {"game/images/UI/headStartPanel.png", 306, 150, 0.3f},
    {"game/images/UI/iconframe.png", 450, 620, 0.5f},
    {"game/images/UI/dailyframe_s.png", 450, 700, 0.5f},
    {"game/images/UI/frame.png", 150, 660, 0.8f},
    {"game/images/UI/skin01.png", 110, 660, 0.8f},
    {"game/images/UI/skin02.png", 190, 660, 0.8f},
    {"game/images/UI/perfect.png", 160, 790, 0.8f},
    {"game/images/UI/good.png", 400, 790, 0.8f},
    {"game/images/UI/best.png", 600, 790, 0.45f},
    {"game/images/UI/coin.png", 620, 870, 0.6f},
    {"game/images/UI/restart.png", 60, 900, 0.6f},
    {"game/images/UI/achievement.png", 140, 900, 0.6f},
    {"game/images/UI/camera.png", 220, 900, 0.6f},
    {"game/images/UI/play.png", 300, 900, 0.6f},
    {"game/images/UI/sound.png", 380, 900, 0.6f},
    {"game/images/UI/star.png", 460, 900, 0.6f},
    {"game/images/UI/stop.png", 540, 900, 0.6f},
    {"game/images/UI/headstart.png", 80, 990, 0.5f},
    {"game/images/UI/coindoubler.png", 180, 990, 0.5f},
    {"game/images/UI/insurance.png", 280, 990, 0.5f},
    {"game/images/UI/hpHad.png", 380, 990, 0.8f},
    {"game/images/UI/hpNone.png", 440, 990, 0.8f},
    {"game/images/UI/achi01.png", 520, 990, 0.6f},
    {"game/images/UI/undone.png", 590, 990, 0.6f},
    {"button/menu.png", 670, 990, 0.6f},
    {"infoDialog/likeUs.png", 600, 60, 0.35f},
};

// Texts in the two bitmap fonts at the scales the game uses them.
struct SheetText {
  const char* font;
  const char* text;
  float y, scale;
};
constexpr SheetText kTexts[] = {
    {"game/images/UI/number.fnt", "0123456789", 1300, 0.65f},
    {"game/images/UI/number.fnt", "+25 -3 x2 12/36", 1240, 0.5f},
    {"game/images/UI/number.fnt", "1234567890 +-x/", 1195, 0.3f},
    {"game/images/UI/numberHD.fnt", "0123456789", 1140, 0.4f},
    {"game/images/UI/numberHD.fnt", "+8 -1 x3 4/11", 1080, 0.3f},
};

// Lit pixels that differ from the sheet colour inside a node's box (scene y up, image y down).
int inkInside(const eng::Image& image, const eng::Rect& box) {
  int ink = 0;
  const int left = std::max(0, static_cast<int>(box.getMinX()));
  const int right = std::min(image.getWidth(), static_cast<int>(box.getMaxX()));
  const int top = std::max(0, kHeight - static_cast<int>(box.getMaxY()));
  const int bottom = std::min(image.getHeight(), kHeight - static_cast<int>(box.getMinY()));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const eng::Color4B p = image.getPixel(x, y);
      if (std::abs(p.r - kSheetColour.r) + std::abs(p.g - kSheetColour.g) +
              std::abs(p.b - kSheetColour.b) >
          30) {
        ++ink;
      }
    }
  }
  return ink;
}

TEST_F(AssetShowcase, PanelsButtonsAndFontsOnOneSheet) {
  scene_->addChild(eng::LayerColor::create(kSheetColour, kWidth, kHeight));
  std::vector<std::pair<std::string, eng::Node*>> shown;
  for (const SheetPiece& piece : kSheet) {
    eng::Node* node = place(piece.file, {0.5f, 0.5f}, {piece.x, piece.y}, piece.scale);
    if (node != nullptr) shown.emplace_back(piece.file, node);
  }
  for (const SheetText& text : kTexts) {
    eng::Label* label = eng::Label::createWithBMFont(text.font, text.text);
    ASSERT_NE(label, nullptr) << text.font;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(20, text.y);
    label->setScale(text.scale);
    scene_->addChild(label);
    shown.emplace_back(std::string(text.font) + " \"" + text.text + "\"", label);
  }
  const eng::Image* image = capture("showcase_ui");
  ASSERT_NE(image, nullptr);
  for (const auto& [name, node] : shown) {
    EXPECT_GT(inkInside(*image, node->getBoundingBox()), 0) << name << " draws nothing";
  }
}

// --- layouts ---------------------------------------------------------------------------------

// The colour at a scene point (y up) of the image.
eng::Color4B pixelAt(const eng::Image& image, float x, float y) {
  return image.getPixel(static_cast<int>(x), static_cast<int>(kHeight - y));
}

// The layout on the otherwise empty scene, its animations playing for `frames` frames.
ZoLayerJson* showLayout(eng::Scene& scene, const std::string& file, int frames) {
  ZoLayerJson* layout = ZoLayerJson::create(file);
  if (layout == nullptr) return nullptr;
  scene.removeAllChildrenWithCleanup(true);
  scene.addChild(layout);
  layout->playAllAnimation(false, true, nullptr, nullptr);
  for (int i = 0; i < frames; ++i) eng::Director::getInstance().drawFrame(1.0f / 60.0f);
  return layout;
}

TEST_F(AssetShowcase, TheInformationDialogShowsItsPanelWithTheButtonsInPlace) {
  ASSERT_NE(showLayout(*scene_, "infoDialog/infoDialog.json", 30), nullptr);
  const eng::Image* image = capture("showcase_layout_info_dialog");
  ASSERT_NE(image, nullptr);
  const eng::Color4B panel = pixelAt(*image, 384, 450);  // below the buttons
  EXPECT_GT(panel.r, 220);
  EXPECT_GT(panel.g, 200) << "the cream panel body";
  const eng::Color4B likeUs = pixelAt(*image, 300, 750);  // the pink button, left of its text
  EXPECT_GT(likeUs.r, likeUs.b + 60);
  const eng::Color4B contactUs = pixelAt(*image, 300, 630);  // the blue one below it
  EXPECT_GT(contactUs.b, contactUs.r + 60);
  const eng::Color4B close = pixelAt(*image, 619, 906);  // the close button's lower half
  EXPECT_GT(close.r, close.g + 60);
  EXPECT_EQ(pixelAt(*image, 20, 20), (eng::Color4B{0, 0, 0, 255})) << "nothing outside it";
}

TEST_F(AssetShowcase, TheLoadingScreenPulsesItsDotsOneAfterAnother) {
  // Around the middle dot (384, 560): small and faint at frame 0, full and large at frame 20.
  const auto dotInk = [](const eng::Image& image) {
    return test::countInk(image, 384 - 20, kHeight - 560 - 20, 384 + 20, kHeight - 560 + 20).inside;
  };
  ZoLayerJson* layout = showLayout(*scene_, "game/json/loading.json", 0);
  ASSERT_NE(layout, nullptr);
  // Without the background, so only the dots leave ink in the box.
  layout->getSubNode("bg")->setVisible(false);
  const eng::Image* first = capture("showcase_layout_loading_0");
  ASSERT_NE(first, nullptr);
  const int small = dotInk(*first);
  for (int i = 0; i < 20; ++i) director().drawFrame(1.0f / 60.0f);
  layout->getSubNode("bg")->setVisible(true);
  ASSERT_NE(capture("showcase_layout_loading_20"), nullptr);
  layout->getSubNode("bg")->setVisible(false);
  const eng::Image* grown = capture("showcase_layout_loading_20_dots");
  ASSERT_NE(grown, nullptr);
  EXPECT_GT(small, 200) << "the dot is there from the start";
  EXPECT_GT(dotInk(*grown), small * 3 / 2) << "scale 1.5 at frame 20";
}

TEST_F(AssetShowcase, EachAllWidgetsLayoutDrawsItsWidgetsAndClipsItsLists) {
  ASSERT_NE(showLayout(*scene_, "layouts/allWidgets2x.json", 20), nullptr);
  const eng::Image* newer = capture("showcase_layout_all_widgets_2x");
  ASSERT_NE(newer, nullptr);
  const eng::Color4B top = pixelAt(*newer, 60, 1230);
  const eng::Color4B bottom = pixelAt(*newer, 60, 1050);
  EXPECT_GT(top.b, top.r) << "the gradient starts blue at the top";
  EXPECT_GT(bottom.r, bottom.b) << "and ends pink at the bottom";
  const test::InkCount map = test::countInk(*newer, 40, kHeight - 558, 296, kHeight - 430);
  EXPECT_EQ(map.inside, 256 * 128) << "the tiled map covers its 8 x 4 tiles of 32";

  ASSERT_NE(showLayout(*scene_, "layouts/allWidgets1x.json", 20), nullptr);
  const eng::Image* older = capture("showcase_layout_all_widgets_1x");
  ASSERT_NE(older, nullptr);
  // The vertical list (408..728 x 241.5..581.5) shows three of its four items; the fourth
  // lies below its window and is clipped away.
  EXPECT_GT(test::countInk(*older, 520, kHeight - 580, 620, kHeight - 250).inside, 3000);
  EXPECT_EQ(test::countInk(*older, 520, kHeight - 236, 620, kHeight - 160).inside, 0);
}

}  // namespace
