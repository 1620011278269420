#pragma once
// A plain ActionTarget for action tests: stores what actions set and counts
// the changes made after it was removed from its (imaginary) parent.

#include <gtest/gtest.h>

#include "eng/action/action_manager.h"
#include "eng/action/action_target.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"

namespace test {

struct FakeTarget : eng::ActionTarget {
  static FakeTarget* create(eng::ActionManager* manager = nullptr) {
    auto* target = new FakeTarget();
    target->manager = manager;
    target->autorelease();
    return target;
  }

  [[nodiscard]] eng::Vec2 getPosition() const override { return position; }
  void setPosition(const eng::Vec2& p) override {
    touch();
    position = p;
  }
  [[nodiscard]] float getScaleX() const override { return scaleX; }
  [[nodiscard]] float getScaleY() const override { return scaleY; }
  void setScaleX(float s) override {
    touch();
    scaleX = s;
  }
  void setScaleY(float s) override {
    touch();
    scaleY = s;
  }
  [[nodiscard]] float getRotation() const override { return rotation; }
  void setRotation(float degrees) override {
    touch();
    rotation = degrees;
  }
  [[nodiscard]] float getSkewX() const override { return skewX; }
  [[nodiscard]] float getSkewY() const override { return skewY; }
  void setSkewX(float degrees) override {
    touch();
    skewX = degrees;
  }
  void setSkewY(float degrees) override {
    touch();
    skewY = degrees;
  }
  [[nodiscard]] std::uint8_t getOpacity() const override { return opacity; }
  void setOpacity(std::uint8_t o) override {
    touch();
    opacity = o;
  }
  [[nodiscard]] eng::Color3B getColor() const override { return color; }
  void setColor(const eng::Color3B& c) override {
    touch();
    color = c;
  }
  [[nodiscard]] bool isVisible() const override { return visible; }
  void setVisible(bool v) override {
    touch();
    visible = v;
  }
  // Like a node: cleanup stops the target's actions.
  void removeFromParentAndCleanup(bool cleanup) override {
    removed = true;
    if (cleanup && manager != nullptr) manager->removeAllActionsFromTarget(this);
  }

  void touch() { changesAfterRemoval += removed ? 1 : 0; }

  eng::ActionManager* manager = nullptr;  // non-owning
  eng::Vec2 position;
  float scaleX = 1.0f, scaleY = 1.0f, rotation = 0.0f, skewX = 0.0f, skewY = 0.0f;
  std::uint8_t opacity = 255;
  eng::Color3B color = eng::Color3B::WHITE;
  bool visible = true;
  bool removed = false;
  int changesAfterRemoval = 0;
};

// Gives each test a manager and drains the autorelease pool afterwards.
class ActionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    manager.removeAllActions();
    eng::AutoreleasePool::getInstance().drain();
  }

  // A target kept by the test, linked to the manager for cleanup.
  eng::RefPtr<FakeTarget> makeTarget(eng::Vec2 position = {}) {
    eng::RefPtr<FakeTarget> target = FakeTarget::create(&manager);
    target->position = position;
    return target;
  }

  // Runs the action alone on the target until it is done, in steps of dt; returns the step count.
  int runToEnd(eng::Action* action, FakeTarget* target, float dt, int maxSteps = 10000) {
    manager.addAction(action, target, false);
    int steps = 0;
    while (manager.getNumberOfRunningActions(target) > 0 && steps < maxSteps) {
      manager.update(dt);
      ++steps;
    }
    return steps;
  }

  eng::ActionManager manager;
};

}  // namespace test
