// View culling through the director: sprites and subtrees wholly outside the design
// rectangle queue nothing, those that reach into it draw as before (also after being left
// out while their ancestors moved), and a capture of a region off the screen still draws
// what lies there.

#include "render/view_cull.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/base/mat4.h"
#include "eng/render/custom_command.h"
#include "eng/render/renderer.h"
#include "eng/scene/draw_bounds.h"
#include "eng/scene/node_capture.h"
#include "eng/scene/sprite.h"
#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Image;
using eng::Sprite;
using eng::Vec2;

using ViewCullTest = test::SceneRenderTest;

// A white 16 x 16 texture.
eng::Texture2D* whiteTexture() {
  return eng::Texture2D::createWithImage(
      Image::createWithPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)),
      {true, eng::TextureFilter::Nearest});
}

// A 16 x 16 white sprite with its lower-left corner at `at`, in the running scene.
Sprite* addSquare(eng::Node& parent, Vec2 at, int localZOrder = 0) {
  Sprite* sprite = Sprite::createWithTexture(whiteTexture());
  EXPECT_NE(sprite, nullptr);
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(at);
  parent.addChild(sprite, localZOrder);
  return sprite;
}

TEST_F(ViewCullTest, OnlySpritesReachingIntoTheScreenAreDrawn) {
  struct Case {
    const char* name;
    Vec2 at;        // lower-left corner in design points (the screen is 0..128)
    int litPixels;  // of the 16 x 16 square, on screen
  };
  const std::vector<Case> cases = {
      {"left of the screen", {-17, 50}, 0},
      {"right of it", {129, 50}, 0},
      {"above it", {50, 129}, 0},
      {"below it", {50, -17}, 0},
      {"far off, diagonally", {-900, 900}, 0},
      {"inside", {50, 50}, 256},
      {"half over the left edge", {-8, 50}, 128},
      {"a corner over the top right", {120, 120}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = addSquare(*scene_, c.at);
    const Image* shot = frame("view_cull");
    ASSERT_NE(shot, nullptr);
    const bool shown = c.litPixels > 0;
    EXPECT_EQ(renderer_.getFrameStats().quads, shown ? 1u : 0u);
    EXPECT_EQ(renderer_.getFrameStats().culled, shown ? 0u : 1u);
    EXPECT_EQ(test::countInk(*shot, 0, 0, 128, 128).inside, c.litPixels);
    sprite->removeFromParent();
  }
}

TEST_F(ViewCullTest, ASpriteTurnedIntoTheScreenIsDrawn) {
  // Its node stands off the screen; turned about its far corner, the quad reaches in.
  Sprite* sprite = addSquare(*scene_, {-4, 60});
  sprite->setAnchorPoint({1, 0});
  sprite->setRotation(180);
  const Image* shot = frame("view_cull_turned");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(renderer_.getFrameStats().quads, 1u);
  EXPECT_NEAR(test::countInk(*shot, 0, 0, 128, 128).inside, 12 * 16, 16);
}

TEST_F(ViewCullTest, ACaptureOfARegionOffTheScreenDrawsIt) {
  // Off the 128-point screen but inside a 256 x 256 capture of the scene.
  addSquare(*scene_, {200, 200});
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().culled, 1u);
  Image* image = eng::captureNode(renderer_, *scene_, 256, 256, eng::Color4F::BLACK);
  ASSERT_NE(image, nullptr);
  // Image rows run down: design y 200..216 is rows 40..56.
  const test::InkCount ink = test::countInk(*image, 200, 40, 216, 56);
  EXPECT_EQ(ink.inside, 256);
  EXPECT_EQ(ink.outside, 0);
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().culled, 1u) << "the screen's view is back after it";
}

TEST_F(ViewCullTest, ASubtreeBroughtIntoViewAfterBeingSkippedDrawsWhereItIs) {
  // layer > holder > square, drawn once on the screen; a square beside the holder keeps
  // the layer itself on the screen.
  eng::Node* layer = eng::Node::create();
  eng::Node* holder = eng::Node::create();
  scene_->addChild(layer);
  layer->addChild(holder);
  addSquare(*layer, {80, 100});
  Sprite* square = addSquare(*holder, {20, 50});
  director().drawFrame(0);
  square->setPosition(-100, 50);
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().culled, 1u) << "the holder's subtree is left out";
  layer->setPosition(10, 0);  // moves the skipped holder without it being visited
  director().drawFrame(0);
  square->setPosition(20, 50);  // into view: now at 30, 50 on the screen
  const Image* shot = frame("view_cull_skipped_then_shown");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(renderer_.getFrameStats().culled, 0u);
  // Image rows run down: design y 50..66 is rows 62..78 of the 128-point screen.
  EXPECT_EQ(test::countInk(*shot, 30, 62, 46, 78).inside, 256);
  EXPECT_EQ(test::countInk(*shot, 90, 12, 106, 28).inside, 256) << "the layer's own square";
  EXPECT_EQ(test::countInk(*shot, 0, 0, 128, 128).inside, 512) << "nothing elsewhere";
}

TEST_F(ViewCullTest, ASpriteMovedInFramesDrawnWithoutARendererIsDrawnWhereItIs) {
  eng::Node* layer = eng::Node::create();
  scene_->addChild(layer);
  addSquare(*layer, {20, 50});
  director().drawFrame(0);
  director().setRenderer(nullptr);
  layer->setPosition(40, 0);  // the square to 60, 50
  director().drawFrame(0);
  director().setRenderer(&renderer_);
  const Image* shot = frame("view_cull_moved_undrawn");
  ASSERT_NE(shot, nullptr);
  // Image rows run down: design y 50..66 is rows 62..78 of the 128-point screen.
  const test::InkCount ink = test::countInk(*shot, 60, 62, 76, 78);
  EXPECT_EQ(ink.inside, 256);
  EXPECT_EQ(ink.outside, 0);
}

// A layer of twelve squares in a row left of the screen (x -200, -220 ...) and one on it;
// two frames make the twelve one run of culled children, tested whole in the second.
struct OffScreenRow {
  explicit OffScreenRow(eng::Node& scene) {
    scene.addChild(layer);
    for (int k = 0; k < 12; ++k) squares.push_back(addSquare(*layer, {-200.0f - 20.0f * k, 50}));
    addSquare(*layer, {100, 100});
    drawFrame();
    drawFrame();
  }
  static void drawFrame() { eng::Director::getInstance().drawFrame(0); }
  eng::RefPtr<eng::Node> layer = eng::Node::create();
  std::vector<Sprite*> squares;
};

TEST_F(ViewCullTest, ChildrenLeftOutTogetherShowWhereTheyAreOnceTheyComeIntoView) {
  struct Case {
    const char* name;
    void (*change)(OffScreenRow&);
    int lit;     // squares seen in the strip at design y 50..66
    int others;  // squares seen elsewhere
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](OffScreenRow&) {}, 0, 1},
      {"one of them moves onto the screen", [](OffScreenRow& r) { r.squares[5]->setPositionX(20); },
       1, 1},
      {"one is removed, another moves in",
       [](OffScreenRow& r) {
         r.squares[0]->removeFromParent();
         OffScreenRow::drawFrame();
         r.squares[11]->setPositionX(40);
       },
       1, 1},
      {"a square joins them, then the layer brings four in",
       [](OffScreenRow& r) {
         addSquare(*r.layer, {-500, 50});
         OffScreenRow::drawFrame();
         OffScreenRow::drawFrame();
         r.layer->setPositionX(-10);  // all still outside: the run is skipped
         OffScreenRow::drawFrame();
         r.layer->setPositionX(260);  // the first four at 60, 40, 20 and 0
       },
       4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffScreenRow row(*scene_);
    c.change(row);
    const Image* shot = frame("view_cull_run");
    ASSERT_NE(shot, nullptr);
    // Image rows run down: design y 50..66 is rows 62..78 of the 128-point screen.
    EXPECT_EQ(test::countInk(*shot, 0, 62, 128, 78).inside, 256 * c.lit);
    EXPECT_EQ(test::countInk(*shot, 0, 0, 128, 128).inside, 256 * (c.lit + c.others));
    row.layer->removeFromParent();
  }
}

TEST_F(ViewCullTest, ChildrenPutInOrTakenOutBesideARunLeaveItWhole) {
  struct Case {
    const char* name;
    void (*change)(OffScreenRow&);
    std::uint64_t culled;  // tests of the frame after the change
    int lit;               // squares seen
  };
  const std::vector<Case> cases = {
      {"a square goes in before them",
       [](OffScreenRow& r) {
         addSquare(*r.layer, {60, 20}, -1);
       },
       1, 2},
      {"a square goes in after them",
       [](OffScreenRow& r) {
         addSquare(*r.layer, {60, 20});
       },
       1, 2},
      {"a square before them is taken out",
       [](OffScreenRow& r) {
         Sprite* first = addSquare(*r.layer, {60, 20}, -1);
         OffScreenRow::drawFrame();
         first->removeFromParent();
       },
       1, 1},
      {"a square before them is moved after them",
       [](OffScreenRow& r) {
         Sprite* first = addSquare(*r.layer, {60, 20}, -1);
         OffScreenRow::drawFrame();
         first->setLocalZOrder(1);
       },
       1, 2},
      {"one of them is taken out", [](OffScreenRow& r) { r.squares[3]->removeFromParent(); }, 11,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffScreenRow row(*scene_);
    c.change(row);
    const Image* shot = frame("view_cull_run_kept");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(renderer_.getFrameStats().culled, c.culled);
    EXPECT_EQ(test::countInk(*shot, 0, 0, 128, 128).inside, 256 * c.lit);
    eng::DrawBounds walked;
    for (const auto& child : row.layer->getChildren())
      walked.add(child->getSubtreeBoundsInParent());
    EXPECT_EQ(row.layer->getSubtreeBoundsInParent(), walked) << "the layer's bounds, walked";
    row.layer->removeFromParent();
  }
}

TEST_F(ViewCullTest, ACaptureOfASubtreeOffTheScreenDrawsIt) {
  eng::Node* holder = eng::Node::create();
  holder->setPosition(180, 180);
  scene_->addChild(holder);
  addSquare(*holder, {20, 20});
  addSquare(*holder, {40, 20});
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().quads, 0u);
  Image* image = eng::captureNode(renderer_, *scene_, 256, 256, eng::Color4F::BLACK);
  ASSERT_NE(image, nullptr);
  // Both squares: design x 200..216 and 220..236, y 200..216, image rows 40..56.
  const test::InkCount ink = test::countInk(*image, 200, 40, 236, 56);
  EXPECT_EQ(ink.inside, 512);
  EXPECT_EQ(ink.outside, 0);
}

TEST(ViewCull, DrawBoundsGrowTransformAndLieOutsideAsDrawn) {
  using eng::DrawBounds;
  const eng::Rect view(0, 0, 100, 100);
  DrawBounds bounds;
  EXPECT_TRUE(bounds.liesOutside(view)) << "nothing drawn";
  bounds.add(DrawBounds::within({110, 10, 10, 10}));
  EXPECT_TRUE(bounds.liesOutside(view));
  bounds.add(DrawBounds::within({-30, 10, 10, 10}));
  EXPECT_EQ(bounds.getRect(), eng::Rect(-30, 10, 150, 10)) << "spans the screen";
  EXPECT_FALSE(bounds.liesOutside(view));
  const DrawBounds mirrored =
      DrawBounds::within({10, 10, 20, 10}).transformed(eng::AffineTransform::scaling(-1, 2));
  EXPECT_EQ(mirrored.getRect(), eng::Rect(-30, 20, 20, 20));
  const DrawBounds turned =
      DrawBounds::within({0, 0, 10, 10}).transformed(eng::AffineTransform::rotation(0.7853982f));
  EXPECT_NEAR(turned.getRect().size.width, 14.142f, 1e-3);
  EXPECT_FALSE(DrawBounds::within({100, 100, 5, 5}).liesOutside(view)) << "a touching corner";
  bounds.add(DrawBounds::anywhere());
  bounds.add(DrawBounds::within({500, 500, 1, 1}));
  EXPECT_EQ(bounds, DrawBounds::anywhere());
  EXPECT_FALSE(bounds.liesOutside({1000, 1000, 1, 1}));
}

TEST(ViewCull, PlainProjectionsShowARectangleOthersNone) {
  const std::optional<eng::Rect> design =
      eng::viewRectOf(eng::Mat4::orthographic(0, 128, 0, 64, -1, 1));
  ASSERT_TRUE(design.has_value());
  EXPECT_NEAR(design->getMinX(), 0, 1e-4);
  EXPECT_NEAR(design->getMaxX(), 128, 1e-4);
  EXPECT_NEAR(design->getMaxY(), 64, 1e-4);
  const std::optional<eng::Rect> mirrored =
      eng::viewRectOf(eng::Mat4::orthographic(128, 0, 0, 64, -1, 1));
  ASSERT_TRUE(mirrored.has_value());
  EXPECT_NEAR(mirrored->getMinX(), 0, 1e-4);
  EXPECT_NEAR(mirrored->getMaxX(), 128, 1e-4);
  eng::Mat4 sheared = eng::Mat4::orthographic(0, 128, 0, 64, -1, 1);
  sheared.m[1] = 0.5f;
  EXPECT_FALSE(eng::viewRectOf(sheared).has_value());
}

// Queues a callback that reads the node itself when the frame is drawn.
class ReadWhenDrawn : public eng::Node {
 public:
  static inline int destroyed = 0;
  static inline std::string read;
  ~ReadWhenDrawn() override { ++destroyed; }
  bool init() override {
    command_.setCallback([this] { read = getName(); });
    return true;
  }
  void draw(eng::Renderer* renderer, const eng::Mat4&, std::uint32_t) override {
    command_.init(getGlobalZOrder());
    renderer->addCommand(&command_);
  }

 private:
  eng::CustomCommand command_;
};

// Takes the given nodes out of the tree when it is drawn.
class RemoverWhenDrawn : public eng::Node {
 public:
  std::array<eng::Node*, 2> victims{};
  void draw(eng::Renderer*, const eng::Mat4&, std::uint32_t) override {
    for (eng::Node*& victim : victims) {
      if (victim != nullptr) victim->removeFromParent();
      victim = nullptr;
    }
  }
};

TEST_F(ViewCullTest, NodesTakenOutDuringTheWalkLiveUntilWhatTheyQueuedIsDrawn) {
  ReadWhenDrawn::destroyed = 0;
  ReadWhenDrawn::read.clear();
  auto* reader = eng::createAutoreleased<ReadWhenDrawn>();
  ASSERT_NE(reader, nullptr);
  reader->setName("reader");
  scene_->addChild(reader);
  // Queued before a lower global z, so the queue is sorted and batched again at render.
  Sprite* over = addSquare(*scene_, {8, 8});
  over->setGlobalZOrder(1);
  auto* remover = eng::createAutoreleased<RemoverWhenDrawn>();
  remover->victims = {reader, over};
  scene_->addChild(remover);
  addSquare(*scene_, {80, 8});
  eng::AutoreleasePool::getInstance().drain();  // the scene is the only owner now

  const Image* shot = frame("removed_during_walk");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(ReadWhenDrawn::read, "reader");
  EXPECT_EQ(ReadWhenDrawn::destroyed, 1) << "released once the frame was drawn";
  // Image rows run down: design y 8..24 is rows 104..120.
  EXPECT_EQ(test::countInk(*shot, 8, 104, 24, 120).inside, 256) << "drawn as it was queued";
  shot = frame("removed_during_walk_after");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(test::countInk(*shot, 8, 104, 24, 120).inside, 0);
  EXPECT_EQ(test::countInk(*shot, 80, 104, 96, 120).inside, 256);
}

TEST(ViewCull, QuadsAreOutsideOnlyWhenNoneReachesIn) {
  const eng::Rect view(0, 0, 128, 128);
  const auto square = [](float x, float y) {
    return eng::Quad::fromRect(eng::Rect(x, y, 16, 16), {}, {});
  };
  const std::array<eng::Quad, 2> leftAndRight = {square(-20, 10), square(140, 10)};
  const std::array<eng::Quad, 2> offAndOn = {square(-20, 10), square(10, 10)};
  EXPECT_TRUE(eng::isOutsideView(view, leftAndRight));
  EXPECT_FALSE(eng::isOutsideView(view, offAndOn)) << "one quad on screen keeps the command";
  const eng::Quad edge = square(-16, 10);  // its right side on the view's left edge
  EXPECT_FALSE(eng::isOutsideView(view, {&edge, 1}));
  EXPECT_FALSE(eng::isOutsideView(view, {})) << "nothing to judge";
}

}  // namespace
