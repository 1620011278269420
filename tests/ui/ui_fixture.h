#pragma once
// What the framework tests share: a framework node kind on a plain engine node
// (hit area = its content size), and a running scene with the virtual clock and
// a dispatcher fed with design-space touches.

#include <gtest/gtest.h>

#include <vector>

#include "eng/event/event_dispatcher.h"
#include "eng/scene/node.h"
#include "engine/scene/director_fixture.h"
#include "ui/ui_driver.h"
#include "ui/zo_node_kind.h"

namespace test {

class ZoTestNode : public ZoNodeKind<eng::Node> {
 public:
  static ZoTestNode* create() { return eng::createAutoreleased<ZoTestNode>(); }
  // A 100 x 100 node with its lower-left corner at the position.
  bool init() override {
    setContentSize(eng::Size(100, 100));
    return true;
  }
  [[nodiscard]] InstanceType getZoInstanceType() const override { return instanceType; }
  void loadSpriteTexture(bool /*async*/) override {}
  void unloadSpriteTexture() override {}
  eng::Size getContentScaleSize() override {
    return {getContentSize().width * getScaleX(), getContentSize().height * getScaleY()};
  }
  eng::Rect getContentRectInWorld() override {
    return getNodeToWorldTransform().apply(getContentRectInNode());
  }
  eng::Rect getContentRectInNode() override {
    return {0, 0, getContentSize().width, getContentSize().height};
  }
  ZoBase* clone(bool withTouch, bool withChildren) override {
    ZoTestNode* copy = create();
    copyProperties(this, copy, withTouch);
    cloneSubNodes(this, copy, withTouch, withChildren);
    return copy;
  }
  // Records the suffix swaps the pressed look asks for.
  void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                  bool /*async*/) override {
    textureLoads.push_back("+" + suffix + fileName);
  }
  void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool /*async*/) override {
    textureLoads.push_back("-" + suffix);
  }

  InstanceType instanceType = kSprite;
  std::vector<std::string> textureLoads;
};

class UiFixture : public DirectorFixture, protected UiDriver {
 protected:
  void SetUp() override {
    DirectorFixture::SetUp();
    eng::EventDispatcher::getInstance().reset();
    scene_ = eng::Scene::create();
    runScene(scene_);
  }
  void TearDown() override {
    eng::EventDispatcher::getInstance().reset();
    scene_.reset();
    DirectorFixture::TearDown();
  }

  // A framework node on the running scene at (x, y).
  ZoTestNode* addNode(float x, float y, eng::Node* parent = nullptr, int z = 0) {
    ZoTestNode* node = ZoTestNode::create();
    node->setPosition(x, y);
    (parent != nullptr ? parent : scene_.get())->addChild(node, z);
    return node;
  }

  eng::RefPtr<eng::Scene> scene_;
};

}  // namespace test
