/*
 * Checks what a ZoLayer takes from its children: its content rect, its touch area and the nodes
 * that swap textures, and then how its protected node and its clones behave. Tests build a layer,
 * usually inside the fixture's scene_, fill it through the small helpers and read back geometry,
 * click counts or recorded texture loads. Rects given to the sprite helper are in the parent's
 * space, while taps and presses are in world space; the two agree as long as the layer stays at
 * the origin.
 */
#include "ui/zo_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_fixture.h"
#include "ui/zo_sprite.h"

namespace {

using eng::Rect;

class ZoLayerTest : public test::UiFixture {
 protected:
  ZoLayer* addLayer() {
    ZoLayer* layer = ZoLayer::create();
    scene_->addChild(layer);
    return layer;
  }
  // An image-less framework sprite covering rect of its parent.
  static ZoSprite* spriteAt(eng::Node* parent, const Rect& rect) {
    ZoSprite* sprite = ZoSprite::create();
    // With a zero anchor the position is the lower-left corner, so rect.origin can be used as it
    // stands.
    sprite->setAnchorPoint(eng::Vec2::ZERO);
    sprite->setContentSize(rect.size);
    sprite->setPosition(rect.origin);
    parent->addChild(sprite);
    return sprite;
  }
};

TEST_F(ZoLayerTest, ContentRectIsTheUnionOfFrameworkChildren) {
  ZoLayer* layer = addLayer();
  // With no framework child to measure, the size falls back to that of the window; a plain node
  // does not end the fallback.
  EXPECT_EQ(layer->getContentRectInWorld().size, director().getWinSize()) << "no children";
  layer->addChild(eng::Node::create());
  EXPECT_EQ(layer->getContentRectInWorld().size, director().getWinSize()) << "plain children";

  spriteAt(layer, {0, 0, 10, 10});
  spriteAt(layer, {20, 5, 10, 10})->setVisible(false);  // invisible children count too
  ZoLayer* inner = ZoLayer::create();
  inner->setContentSize({1, 1});
  layer->addChild(inner);
  spriteAt(inner, {5, 30, 5, 5});  // reached through the inner layer
  // The two direct sprites span 30 x 15. The nested one reaches up to 30 + 5 = 35, which makes the
  // union 30 x 35.
  const Rect world = layer->getContentRectInWorld();
  EXPECT_EQ(world.origin, eng::Vec2(0, 0));
  EXPECT_EQ(world.size, eng::Size(30, 35));
  EXPECT_EQ(layer->getContentScaleSize(), eng::Size(30, 35));

  layer->setPosition(100, 50);
  EXPECT_EQ(layer->getContentRectInWorld().origin, eng::Vec2(100, 50));
  EXPECT_EQ(layer->getContentRectInNode().origin, eng::Vec2(0, 0)) << "in the layer's space";
}

TEST_F(ZoLayerTest, TouchesHitTheChildrenNotTheLayersOwnArea) {
  ZoLayer* layer = addLayer();
  spriteAt(layer, {100, 100, 50, 50});
  int clicks = 0;
  layer->setOnClick([&clicks](eng::Node*, ZoTouchEvent*) { ++clicks; });
  tap({300, 300});  // inside the layer's size, outside every child
  EXPECT_EQ(clicks, 0);
  tap({120, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ZoLayerTest, TextureCallsGoToFrameworkChildren) {
  ZoLayer* layer = addLayer();
  test::ZoTestNode* a = addNode(100, 100, layer);
  test::ZoTestNode* b = addNode(300, 100, layer);
  layer->setOnClick([](eng::Node*, ZoTouchEvent*) {});
  layer->setSelectedSpriteSuffix("_s", "", false);
  // The press at x = 150 lies left of b, which sits at x = 300, yet both nodes record a swap on
  // press and another on release.
  press({150, 150});
  release({150, 150});
  const std::vector<std::string> swaps{"+_s", "-_s"};
  EXPECT_EQ(a->textureLoads, swaps) << "pressing the layer swaps its children's textures";
  EXPECT_EQ(b->textureLoads, swaps);

  layer->unloadSpriteTexture();
  EXPECT_FALSE(layer->isVisible());
  layer->loadSpriteTexture(false);
  EXPECT_TRUE(layer->isVisible());
}

TEST_F(ZoLayerTest, ProtectedNodeStaysOutOfTheChildListAndFollowsTheOwner) {
  ZoLayer* layer = ZoLayer::create();
  EXPECT_FALSE(layer->hasProtectedNode());
  // Asking for the protected node creates it, while hasProtectedNode() only looks. It exists
  // before the layer enters the scene, so the isRunning() checks show that enter and exit are
  // passed on to it.
  eng::Node* overlay = layer->getProtectedNode();
  EXPECT_TRUE(layer->hasProtectedNode());
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  scene_->addChild(layer);
  EXPECT_TRUE(overlay->isRunning());
  layer->removeFromParent();
  EXPECT_FALSE(overlay->isRunning());
}

TEST_F(ZoLayerTest, CloneKeepsSizeChildrenAndProtectedChildren) {
  ZoLayer* layer = addLayer();
  layer->setContentSize({40, 30});
  layer->setIgnoreAnchorPointForPosition(false);
  layer->getProtectedNode()->addChild(ZoSprite::create());
  spriteAt(layer, {1, 2, 3, 4})->setTag(9);
  ZoBase* copy = layer->clone(true, true);
  ASSERT_NE(copy, nullptr);
  auto* cloned = dynamic_cast<ZoLayer*>(copy->nodeInstance());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->getContentSize(), eng::Size(40, 30));
  EXPECT_FALSE(cloned->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(cloned->getProtectedNode()->getChildrenCount(), 1u);
  ASSERT_NE(cloned->getChildByTag(9), nullptr);
  EXPECT_EQ(cloned->getChildByTag(9)->getPosition(), eng::Vec2(1, 2));
  // The lookup takes a plain eng::Node, so scene_ gets kNotZo as its answer.
  EXPECT_EQ(ZoBase::nodeZoInstanceType(cloned), ZoBase::kLayer);
  EXPECT_EQ(ZoBase::nodeZoInstanceType(cloned->getChildByTag(9)), ZoBase::kSprite);
  EXPECT_EQ(ZoBase::nodeZoInstanceType(scene_), ZoBase::kNotZo);
}

}  // namespace
