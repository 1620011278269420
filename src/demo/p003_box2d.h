#pragma once
// P003Box2d: the physics demo. The shapes of the demo's shape file fall onto a
// ground of floor slabs, each shown by a sprite anchored where the file puts
// the body's origin and following its body every frame; the world steps at a
// fixed rate. A tap drops another shape where it lands; shapes that leave the
// screen at the bottom are taken away.

#include <box2d/b2_world.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/p_base.h"

namespace eng {
class Sprite;
}

class P003Box2d : public PBase {
 public:
  static constexpr int kGameNumber = 3;
  static constexpr const char* kShapeFile = "game/box2d/p003_test.plist";
  // The world steps by exactly this much, as often as the frames' time asks.
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  // At most this many steps catch up in one frame, so a long stall cannot freeze the game.
  static constexpr int kMaxStepsPerFrame = 5;
  // The shapes a tap drops, in turn.
  static constexpr const char* kDroppedShapes[] = {"block", "roof", "coin", "block", "star"};

  static P003Box2d* create(void* sceneParam) {
    return eng::createAutoreleased<P003Box2d>(sceneParam);
  }
  P003Box2d();
  ~P003Box2d() override;
  using PBase::init;
  bool init(void* sceneParam) override;
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }

  // A dynamic body of the named shape at the design point, with its sprite; false when the
  // shape file has no such body.
  bool addBody(const std::string& shape, const eng::Vec2& point);
  // The next shape of the tap order at the point.
  void dropShapeAt(const eng::Vec2& point);
  // The world's steps for dt seconds of frame time (at most kMaxStepsPerFrame).
  void stepPhysics(float dt);
  // Each sprite takes its body's place and turn.
  void syncSprites();
  // Bodies below the screen go, with their sprites.
  void removeFallenBodies();

  [[nodiscard]] int getBodyCount() const { return static_cast<int>(pieces_.size()); }
  [[nodiscard]] b2World& getWorld() { return world_; }
  [[nodiscard]] eng::Vec2 getBodyPosition(int index) const;

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

 private:
  struct Piece {
    b2Body* body;         // owned by the world
    eng::Sprite* sprite;  // a child of the screen
  };
  void buildGround();
  void dropStartingShapes();

  b2World world_;
  float ptmRatio_ = 32;
  float pendingTime_ = 0;
  std::size_t nextShape_ = 0;
  std::vector<Piece> pieces_;
};
