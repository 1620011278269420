/*
 * Runs a Box2D world behind a set of sprites. The world reckons in its own units, so positions are
 * divided by the ratio on the way in and multiplied by it on the way out. Each frame steps the
 * world, then removes what has fallen away, then moves the sprites, and that order keeps the
 * sprites in line with the bodies that remain. The shape file must be loaded before the ground or
 * any piece is made, since their fixtures and anchors come from it.
 */
#include "demo/p003_box2d.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <iterator>

#include "demo/demo_backdrop.h"
#include "eng/base/log.h"
#include "eng/event/touch.h"
#include "eng/scene/director.h"
#include "eng/scene/sprite.h"
#include "physics/physics_loader.h"

namespace {

constexpr int kPieceZOrder = 10;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kGravity = -10.0f;
constexpr float kGroundY = 120.0f;
constexpr float kGroundSlabWidth = 320.0f;
// Below this (design units under the visible bottom) a body is gone.
constexpr float kFallenMargin = 200.0f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr const char* kSpriteFolder = "game/images/demo/";

}  // namespace

P003Box2d::P003Box2d() : world_(b2Vec2(0, kGravity)) {}

// The world destroys its bodies with itself; the sprites go with the screen's children.
P003Box2d::~P003Box2d() = default;

bool P003Box2d::init(void* sceneParam) {
  if (!PBase::init(sceneParam)) return false;
  addDemoBackdrop(this, "Physics · 物理");
  PhysicsLoader& loader = PhysicsLoader::getInstance();
  // The loader is shared, so shapes from an earlier use are cleared before this screen's file is
  // read.
  loader.reset();
  loader.addShapesWithFile(kShapeFile);
  // A file without a usable ratio leaves the default of 32, which also keeps the divisions by it
  // valid.
  if (loader.getPtmRatio() > 0) ptmRatio_ = loader.getPtmRatio();
  buildGround();
  dropStartingShapes();
  // Pieces get their place only from their bodies, so without this they would be drawn at the
  // default position until the first update.
  syncSprites();
  initPopupMenu();
  setClickAble(true);
  noClickMoveEffect();
  setOnClick([this](eng::Node*, ZoTouchEvent* event) {
    if (event != nullptr && event->touch != nullptr) dropShapeAt(event->touch->getLocation());
  });
  return true;
}

void P003Box2d::onEnter() {
  PBase::onEnter();
  // Stepping is tied to being on stage: it starts on entering and stops on leaving, so the world
  // stands still while the screen is away.
  scheduleUpdate();
}

void P003Box2d::onExit() {
  unscheduleUpdate();
  PBase::onExit();
}

// Lays static slabs side by side until the next one would start beyond the right edge. On a width
// of 768 they stand at x = 128, 448 and 768; the one at 1088 would start at 928 and is left out.
// Without a floor shape there is no ground and the pieces fall until they are removed.
void P003Box2d::buildGround() {
  const PhysicsLoader::BodyDef* floor = PhysicsLoader::getInstance().getBodyDef("floor");
  if (floor == nullptr) return;  // the loader has logged
  for (float x = kGroundSlabWidth * 0.5f - 32; x - kGroundSlabWidth * 0.5f < winSize.width;
       x += kGroundSlabWidth) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(x / ptmRatio_, kGroundY / ptmRatio_);
    b2Body* body = world_.CreateBody(&def);
    PhysicsLoader::getInstance().addFixturesToBody(body, "floor", 1, 0xFFFF, 0);
    if (eng::Sprite* sprite = eng::Sprite::create(std::string(kSpriteFolder) + "floor.png")) {
      sprite->setAnchorPoint(PhysicsLoader::getInstance().getAnchorPointForShape("floor"));
      sprite->setPosition(x, kGroundY);
      addChild(sprite, kPieceZOrder);
    }
  }
}

// A fixed pile to start with, so every run shows the same fall.
void P003Box2d::dropStartingShapes() {
  const float columns[] = {0.2f, 0.4f, 0.6f, 0.8f};
  for (int row = 0; row < 3; ++row) {
    for (const float column : columns) {
      // Each row is shifted 12 to the right of the one below, so the pieces do not land exactly on
      // top of each other.
      const float x = winSize.width * column + static_cast<float>(row * 12);
      dropShapeAt({x, winSize.height * 0.55f + static_cast<float>(row) * 140.0f});
    }
  }
}

void P003Box2d::dropShapeAt(const eng::Vec2& point) {
  const char* shape = kDroppedShapes[nextShape_];
  // Wraps round after the last shape. The starting pile takes twelve, so the first tap after it
  // drops index 12 % 5 = 2, the coin.
  nextShape_ = (nextShape_ + 1) % std::size(kDroppedShapes);
  addBody(shape, point);
}

bool P003Box2d::addBody(const std::string& shape, const eng::Vec2& point) {
  PhysicsLoader& loader = PhysicsLoader::getInstance();
  // The shape and the sprite are both checked before the body is created, so a failure never
  // leaves an unseen body in the world.
  if (loader.getBodyDef(shape) == nullptr) {
    eng::log("ZoUtils", "%s: %s", "P003Box2d", ("no shape " + shape).c_str());
    return false;
  }
  eng::Sprite* sprite = eng::Sprite::create(kSpriteFolder + shape + ".png");
  if (sprite == nullptr) return false;  // the texture cache has logged
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(point.x / ptmRatio_, point.y / ptmRatio_);
  b2Body* body = world_.CreateBody(&def);
  loader.addFixturesToBody(body, shape, 1, 0xFFFF, 0);
  sprite->setAnchorPoint(loader.getAnchorPointForShape(shape));
  addChild(sprite, kPieceZOrder);
  pieces_.push_back({body, sprite});
  return true;
}

// Collects frame time and spends it in equal steps, so the simulation does not depend on the frame
// rate. A frame of 0.04 seconds makes two steps of 1/60 and carries about 0.0067 over to the next.
void P003Box2d::stepPhysics(float dt) {
  pendingTime_ += dt;
  int steps = 0;
  while (pendingTime_ >= kStepSeconds && steps < kMaxStepsPerFrame) {
    world_.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    pendingTime_ -= kStepSeconds;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) pendingTime_ = 0;  // drop what a stall left over
}

void P003Box2d::syncSprites() {
  for (const Piece& piece : pieces_) {
    const b2Vec2& position = piece.body->GetPosition();
    piece.sprite->setPosition(position.x * ptmRatio_, position.y * ptmRatio_);
    // Box2D turns anticlockwise in radians, while the sprite turns clockwise in degrees, hence the
    // sign and the factor.
    piece.sprite->setRotation(-piece.body->GetAngle() * kRadiansToDegrees);
  }
}

void P003Box2d::removeFallenBodies() {
  // Turned into world units once, so that the body positions can be compared directly.
  const float bottom = (visibleOrigin.y - kFallenMargin) / ptmRatio_;
  std::erase_if(pieces_, [this, bottom](const Piece& piece) {
    if (piece.body->GetPosition().y >= bottom) return false;
    // Body, sprite and list entry go together; a piece left in the list would point to a destroyed
    // body. This must stay outside the world's step, during which Box2D does not allow bodies to
    // be destroyed.
    world_.DestroyBody(piece.body);
    piece.sprite->removeFromParent();
    return true;
  });
}

// Answers in design units. An index outside the list throws, as at() checks it, and indices shift
// down when an earlier piece is removed.
eng::Vec2 P003Box2d::getBodyPosition(int index) const {
  const b2Vec2& position = pieces_.at(static_cast<std::size_t>(index)).body->GetPosition();
  return {position.x * ptmRatio_, position.y * ptmRatio_};
}

void P003Box2d::update(float dt) {
  stepPhysics(dt);
  removeFallenBodies();
  syncSprites();
}
