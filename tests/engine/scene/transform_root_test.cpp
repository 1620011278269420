// Transform roots through the director: a root's subtree keeps its quads in the root's space,
// so moving the root moves them without placing them again; children that move, roots in
// roots, culling in a root's space, captures and the flat reference draw as without roots.

#include <gtest/gtest.h>

#include "eng/render/renderer.h"
#include "eng/scene/node_capture.h"
#include "eng/scene/sprite.h"
#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Image;
using eng::Node;
using eng::Sprite;
using eng::Vec2;

using TransformRootTest = test::SceneRenderTest;

// A 16 x 16 white sprite with its lower-left corner at `at` in the parent.
Sprite* addNearestSquare(Node& parent, Vec2 at) {
  Sprite* sprite = Sprite::createWithTexture(
      test::solidTexture(16, 16, eng::Color4B::WHITE, {true, eng::TextureFilter::Nearest}));
  EXPECT_NE(sprite, nullptr);
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(at);
  parent.addChild(sprite);
  return sprite;
}

// A transform root in the scene at `at`.
Node* addRoot(Node& parent, Vec2 at) {
  Node* root = Node::create();
  root->setTransformRoot(true);
  root->setPosition(at);
  parent.addChild(root);
  return root;
}

// Lit pixels of the 16 x 16 square whose lower-left corner is at design point `at` on the
// 128-point screen (image rows run down).
int litSquare(const Image& shot, Vec2 at) {
  const int left = static_cast<int>(at.x);
  const int top = test::kTargetSize - static_cast<int>(at.y) - 16;
  return test::countInk(shot, left, top, left + 16, top + 16).inside;
}

int litTotal(const Image& shot) {
  return test::countInk(shot, 0, 0, test::kTargetSize, test::kTargetSize).inside;
}

TEST_F(TransformRootTest, ARootMovedAfterItsChildrenWereDrawnDrawsThemMoved) {
  Node* root = addRoot(*scene_, {10, 10});
  Sprite* a = addNearestSquare(*root, {0, 0});
  addNearestSquare(*root, {40, 20});
  director().drawFrame(0);
  const eng::Mat4 placed = a->getModelViewTransform();
  root->setPosition(50, 70);
  const Image* shot = frame("transform_root_moved");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(litSquare(*shot, {50, 70}), 256);
  EXPECT_EQ(litSquare(*shot, {90, 90}), 256);
  EXPECT_EQ(litTotal(*shot), 512) << "nothing left where they were";
  EXPECT_EQ(a->getModelViewTransform(), placed) << "kept in the root's space";
}

TEST_F(TransformRootTest, ChildrenThatMoveOrComeInDrawWhereTheyAre) {
  struct Case {
    const char* name;
    void (*change)(Node& root, Sprite& child);
    Vec2 expected;  // where the child's square is on the screen
  };
  const std::vector<Case> cases = {
      {"the child moves", [](Node&, Sprite& child) { child.setPosition(60, 30); }, {70, 40}},
      {"both move",
       [](Node& root, Sprite& child) {
         root.setPosition(30, 0);
         child.setPosition(0, 50);
       },
       {30, 50}},
      {"the child is moved into another root",
       [](Node& root, Sprite& child) {
         const eng::RefPtr<Sprite> kept(&child);
         child.removeFromParent();
         addRoot(root, {50, 50})->addChild(&child);
       },
       {80, 80}},
      {"the root is turned half round about its origin",
       [](Node& root, Sprite&) {
         root.setPosition(100, 100);
         root.setRotation(180);
       },
       {64, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = addRoot(*scene_, {10, 10});
    Sprite* child = addNearestSquare(*root, {20, 20});
    director().drawFrame(0);
    c.change(*root, *child);
    const Image* shot = frame("transform_root_children");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(litSquare(*shot, c.expected), 256);
    EXPECT_EQ(litTotal(*shot), 256);
    root->removeFromParent();
  }
}

TEST_F(TransformRootTest, ChildrenAreCulledAgainstTheViewInTheRootsSpace) {
  // Scaled by two and moved left: child x 40 lands at world 0, x 80 at world 80.
  Node* root = addRoot(*scene_, {-80, 0});
  root->setScale(2);
  addNearestSquare(*root, {80, 10});  // world 80..112: on the screen
  addNearestSquare(*root, {8, 10});   // world -64..-32: off it
  addNearestSquare(*root, {36, 10});  // world -8..24: reaches in
  const Image* shot = frame("transform_root_culled");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(renderer_.getFrameStats().culled, 1u);
  EXPECT_EQ(renderer_.getFrameStats().quads, 2u);
  EXPECT_EQ(litTotal(*shot), 32 * 32 + 24 * 32);
}

TEST_F(TransformRootTest, RootsSwitchedOffOrOnDrawTheSame) {
  Node* root = addRoot(*scene_, {10, 10});
  addNearestSquare(*root, {20, 20});
  addNearestSquare(*addRoot(*root, {40, 0}), {20, 60});
  director().drawFrame(0);
  root->setPosition(0, 30);
  for (const bool enabled : {false, true, false}) {
    SCOPED_TRACE(enabled ? "on" : "off");
    renderer_.setTransformRootsEnabled(enabled);
    const Image* shot = frame("transform_root_switched");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(litSquare(*shot, {20, 50}), 256);
    EXPECT_EQ(litSquare(*shot, {60, 90}), 256);
    EXPECT_EQ(litTotal(*shot), 512);
  }
  renderer_.setTransformRootsEnabled(true);
}

TEST_F(TransformRootTest, CapturesOfARootAndOfANodeInsideOneDrawWhereTheSceneDoes) {
  Node* root = addRoot(*scene_, {150, 150});
  Node* holder = Node::create();
  holder->setPosition(10, 10);
  root->addChild(holder);
  addNearestSquare(*holder, {40, 40});  // world 200..216, off the 128-point screen
  director().drawFrame(0);
  EXPECT_EQ(renderer_.getFrameStats().quads, 0u);
  for (Node* captured : {static_cast<Node*>(scene_.get()), root, holder}) {
    Image* image = eng::captureNode(renderer_, *captured, 256, 256, eng::Color4F::BLACK);
    ASSERT_NE(image, nullptr);
    // Design y 200..216 is rows 40..56 of the 256-point capture.
    const test::InkCount ink = test::countInk(*image, 200, 40, 216, 56);
    EXPECT_EQ(ink.inside, 256);
    EXPECT_EQ(ink.outside, 0);
  }
  root->setPosition(30, 0);  // the square to 80, 50 on the screen
  const Image* shot = frame("transform_root_after_captures");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(litSquare(*shot, {80, 50}), 256);
  EXPECT_EQ(litTotal(*shot), 256);
}

}  // namespace
