// A node keeps the quads of its unchanged leaf sprites and queues them as one command a run:
// every change after steady frames shows exactly as a fresh scene draws it, a run that the
// view cuts falls back to culling its members, and captures draw what the screen does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/node_capture.h"
#include "eng/scene/sprite.h"
#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::Node;
using eng::RefPtr;
using eng::Sprite;
using eng::Vec2;

using NodeKeptQuadsTest = test::SceneRenderTest;

constexpr int kLeaves = 6;

// A 16 x 4 texture of four 4 x 4 cells: red, green, blue, white.
eng::Texture2D* cellsTexture() {
  static const Color4B kCells[] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Color4B c = kCells[x / 4];
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return eng::Texture2D::createWithImage(Image::createWithPixels(16, 4, std::move(pixels)),
                                         {true, eng::TextureFilter::Nearest});
}

// A grandparent and a parent (both cascading colour and opacity) over a row of overlapping
// 16 x 8 bars, each two cells of one texture: one run of kept quads.
struct Stack {
  Node* grandparent = nullptr;
  Node* parent = nullptr;
  std::vector<Sprite*> leaves;
};

Sprite* addLeaf(Node& parent, eng::Texture2D* texture, int i) {
  Sprite* leaf =
      Sprite::createWithTexture(texture, eng::Rect(static_cast<float>(4 * (i % 3)), 0, 8, 4));
  EXPECT_NE(leaf, nullptr);
  leaf->setAnchorPoint({0, 0});
  leaf->setScale(2);
  leaf->setPosition(static_cast<float>(12 * i), static_cast<float>(4 * i));
  parent.addChild(leaf);
  return leaf;
}

Stack buildStack(Node& scene) {
  Stack stack;
  eng::Texture2D* texture = cellsTexture();
  stack.grandparent = Node::create();
  stack.grandparent->setPosition(10, 20);
  stack.parent = Node::create();
  stack.parent->setPosition(4, 8);
  for (Node* node : {stack.grandparent, stack.parent}) {
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
  }
  scene.addChild(stack.grandparent);
  stack.grandparent->addChild(stack.parent);
  for (int i = 0; i < kLeaves; ++i) stack.leaves.push_back(addLeaf(*stack.parent, texture, i));
  return stack;
}

bool sameImage(const Image& a, const Image& b) {
  return a.getDataSize() == b.getDataSize() &&
         std::equal(a.getData(), a.getData() + a.getDataSize(), b.getData());
}

TEST_F(NodeKeptQuadsTest, AChangeAfterSteadyFramesDrawsAsAFreshScene) {
  struct Case {
    const char* name;
    void (*change)(Stack&);
  };
  const std::vector<Case> cases = {
      {"moved", [](Stack& s) { s.leaves[2]->setPosition(70, 60); }},
      {"recoloured",
       [](Stack& s) {
         s.leaves[1]->setColor({255, 0, 255});
       }},
      {"reframed",
       [](Stack& s) {
         s.leaves[3]->setTextureRect({4, 0, 4, 4});
       }},
      {"flipped", [](Stack& s) { s.leaves[4]->setFlippedX(true); }},
      {"hidden", [](Stack& s) { s.leaves[2]->setVisible(false); }},
      {"shown_again",
       [](Stack& s) {
         s.leaves[2]->setVisible(false);
         s.leaves[2]->setVisible(true);
         s.leaves[2]->setPosition(0, 70);
       }},
      {"raised", [](Stack& s) { s.leaves[1]->setLocalZOrder(5); }},
      {"lowered_below_the_parent", [](Stack& s) { s.leaves[4]->setLocalZOrder(-1); }},
      {"global_z", [](Stack& s) { s.leaves[0]->setGlobalZOrder(1); }},
      {"removed", [](Stack& s) { s.leaves[3]->removeFromParent(); }},
      {"added", [](Stack& s) { addLeaf(*s.parent, s.leaves[0]->getTexture(), 7); }},
      {"given_a_child", [](Stack& s) { addLeaf(*s.leaves[5], s.leaves[0]->getTexture(), 1); }},
      {"blend", [](Stack& s) { s.leaves[2]->setBlendFunc(eng::BlendFunc::ADDITIVE); }},
      {"grey", [](Stack& s) { s.leaves[1]->setGrey(true); }},
      {"ancestor_moved", [](Stack& s) { s.grandparent->setPosition(30, 0); }},
      {"ancestor_faded", [](Stack& s) { s.grandparent->setOpacity(100); }},
      {"ancestor_tinted",
       [](Stack& s) {
         s.grandparent->setColor({0, 128, 255});
       }},
      {"parent_turned", [](Stack& s) { s.parent->setRotation(30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack kept = buildStack(*scene_);
    frame("kept_quads_first");
    frame("kept_quads_steady");
    ASSERT_LT(renderer_.getFrameStats().commands, static_cast<std::uint64_t>(kLeaves))
        << "the leaves are queued as kept quads";
    c.change(kept);
    const RefPtr<Image> changed = frame(std::string("kept_quads_changed_") + c.name);
    const RefPtr<Image> after = frame(std::string("kept_quads_after_") + c.name);
    scene_->removeAllChildren();

    Stack fresh = buildStack(*scene_);
    c.change(fresh);
    const RefPtr<Image> expected = frame(std::string("kept_quads_fresh_") + c.name);
    scene_->removeAllChildren();
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(sameImage(*changed, *expected));
    EXPECT_TRUE(sameImage(*after, *expected)) << "kept again after the change";
  }
}

TEST_F(NodeKeptQuadsTest, ATransformRootMovingKeepsTheQuadsOfItsSubtreeAndTheSwitchDropsThem) {
  Node* root = Node::create();
  root->setTransformRoot(true);
  scene_->addChild(root);
  Stack stack = buildStack(*root);
  frame("kept_quads_root_first");
  root->setPosition(6, 2);
  const RefPtr<Image> moved = frame("kept_quads_root_moved");
  EXPECT_LT(renderer_.getFrameStats().commands, static_cast<std::uint64_t>(kLeaves));
  // Without roots the kept quads, in the root's space, are placed in world space again.
  renderer_.setTransformRootsEnabled(false);
  const RefPtr<Image> flat = frame("kept_quads_root_flat");
  renderer_.setTransformRootsEnabled(true);
  scene_->removeAllChildren();

  Stack fresh = buildStack(*scene_);
  fresh.grandparent->setPosition(16, 22);
  const RefPtr<Image> expected = frame("kept_quads_root_fresh");
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(flat, nullptr);
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(sameImage(*moved, *expected));
  EXPECT_TRUE(sameImage(*flat, *expected));
}

// Moving a transform root moves the view over kept quads without touching them: a run the
// view cuts is drawn by culling its members one by one, and kept again once wholly in view.
TEST_F(NodeKeptQuadsTest, ARunTheViewCutsIsCulledLeafByLeaf) {
  Node* root = Node::create();
  root->setTransformRoot(true);
  scene_->addChild(root);
  Stack stack = buildStack(*root);
  frame("kept_quads_cut_first");
  frame("kept_quads_cut_steady");
  // Leaves 0 and 1 (x 14..30, 26..42 before the move) leave the screen; 2 reaches into it.
  root->setPosition(-45, 0);
  const RefPtr<Image> cut = frame("kept_quads_cut");
  const eng::RenderStats stats = renderer_.getFrameStats();
  EXPECT_EQ(stats.culled, 2u);
  EXPECT_EQ(stats.quads, static_cast<std::uint64_t>(kLeaves - 2));
  root->setPosition(0, 0);
  const RefPtr<Image> back = frame("kept_quads_cut_back");
  EXPECT_EQ(renderer_.getFrameStats().culled, 0u);
  EXPECT_LT(renderer_.getFrameStats().commands, static_cast<std::uint64_t>(kLeaves));
  scene_->removeAllChildren();

  Stack fresh = buildStack(*scene_);
  const RefPtr<Image> whole = frame("kept_quads_cut_fresh_whole");
  fresh.grandparent->setPosition(-35, 20);
  const RefPtr<Image> expectedCut = frame("kept_quads_cut_fresh");
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(expectedCut, nullptr);
  EXPECT_TRUE(sameImage(*cut, *expectedCut));
  EXPECT_TRUE(sameImage(*back, *whole));
}

// A capture of the node that keeps the quads, and of one of its leaves, between steady
// frames: each draws as a capture of a fresh scene, and the screen after as before.
TEST_F(NodeKeptQuadsTest, CapturesOfTheKeepingNodeDrawWhatTheSceneDoes) {
  const auto captureBoth = [this](const Stack& stack, const char* name) {
    std::vector<RefPtr<Image>> shots;
    for (Node* node : {stack.parent, static_cast<Node*>(stack.leaves[2])}) {
      shots.emplace_back(
          eng::captureNode(renderer_, *node, test::kTargetSize, test::kTargetSize, {0, 0, 0, 1}));
      EXPECT_NE(shots.back(), nullptr);
    }
    shots.emplace_back(frame(name));
    return shots;
  };
  Stack kept = buildStack(*scene_);
  frame("kept_quads_capture_first");
  frame("kept_quads_capture_steady");
  kept.leaves[1]->setColor({0, 255, 255});  // a change the capture is first to see
  const std::vector<RefPtr<Image>> shots = captureBoth(kept, "kept_quads_capture_screen");
  const RefPtr<Image> steady = frame("kept_quads_capture_after");
  scene_->removeAllChildren();

  Stack fresh = buildStack(*scene_);
  fresh.leaves[1]->setColor({0, 255, 255});
  const std::vector<RefPtr<Image>> expected = captureBoth(fresh, "kept_quads_capture_fresh");
  scene_->removeAllChildren();
  ASSERT_EQ(shots.size(), expected.size());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(shots[i] != nullptr && expected[i] != nullptr);
    EXPECT_TRUE(sameImage(*shots[i], *expected[i]));
  }
  ASSERT_NE(steady, nullptr);
  EXPECT_TRUE(sameImage(*steady, *expected.back()));
}

// Leaves drawn from an atlas page keep their pixels when the page grows under kept quads
// (their normalised texture coordinates change with the page's height).
TEST_F(NodeKeptQuadsTest, KeptQuadsFollowAnAtlasPageThatGrows) {
  struct FreshPages {
    FreshPages() { eng::TextureCache::getInstance().removeAllTextures(); }
    ~FreshPages() { eng::TextureCache::getInstance().removeAllTextures(); }
  } freshPages;
  const std::string file = test::writePng("kept_quads_cells.png", 16, 4, [](int x, int) {
    return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
  });
  Node* parent = Node::create();
  scene_->addChild(parent);
  std::vector<Sprite*> leaves;
  for (int i = 0; i < kLeaves; ++i) {
    Sprite* leaf = Sprite::create(file);
    ASSERT_NE(leaf, nullptr);
    leaf->setScale(3);
    leaf->setPosition(32, static_cast<float>(10 + 18 * i));
    parent->addChild(leaf);
    leaves.push_back(leaf);
  }
  frame("kept_quads_page_first");
  const RefPtr<Image> before = frame("kept_quads_page_before");
  ASSERT_LT(renderer_.getFrameStats().commands, static_cast<std::uint64_t>(kLeaves));
  eng::Texture2D* page = leaves[0]->getTexture();
  const int rowsBefore = page->getPixelsHigh();
  const RefPtr<Sprite> filler = Sprite::create(test::writePng(
      "kept_quads_filler.png", 500, 500, [](int, int) { return Color4B(0, 0, 255, 255); }));
  ASSERT_NE(filler, nullptr);
  ASSERT_EQ(filler->getTexture(), page);
  ASSERT_GT(page->getPixelsHigh(), rowsBefore);
  const RefPtr<Image> after = frame("kept_quads_page_after");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(sameImage(*before, *after));
}

}  // namespace
