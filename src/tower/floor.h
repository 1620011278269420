#pragma once
// Floor: one storey of the tower — the block that flies back and forth above the stack
// until the player taps, is judged against the floor below, rebuilt at the width that
// survives, and then stays in the stack or falls away. It records the result (perfect,
// width left, coins, a heart spent, the end of the run) for FloorManager to read.
//
// Positions are in the floor layer's coordinates; a block's position is its lower-left
// corner. The floor keeps its nodes (RefPtr); adding them to the floor layer and removing
// them again is FloorManager's task.

#include <string>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/node.h"
#include "tower/landing_rules.h"

enum FloorOperatingType {
  FloorOperatingPerfect = 0,
  FloorOperatingGood = 1,
  FloorOperatingDrop = 2,  // a cut landing
  FloorOperatingDie = 3,   // a miss, saved by a heart or not
};

class Floor : public eng::Ref {
 public:
  // Action tag of the flying movement (the game's stoppable movements).
  static constexpr int kFlyingActionTag = 1;

  // A floor of `width` with index `floorIndex` in the stack, showing its flying cover.
  static Floor* createFlyingFloor(float width, int floorIndex, int insuranceCount, int dropCount,
                                  int skinIdx);
  Floor() = default;
  bool init(float width, int floorIndex, int insuranceCount, int dropCount, int skinIdx);
  ~Floor() override;

  [[nodiscard]] virtual bool getIsDie() const { return isDie_; }
  virtual void setIsDie(bool value) { isDie_ = value; }
  [[nodiscard]] virtual bool getIsHBW() const { return isHBW_; }
  virtual void setIsHBW(bool value) { isHBW_ = value; }
  [[nodiscard]] virtual bool getIsPerfect() const { return isPerfect_; }
  virtual void setIsPerfect(bool value) { isPerfect_ = value; }
  [[nodiscard]] virtual int getDropCount() const { return dropCount_; }
  virtual void setDropCount(int value) { dropCount_ = value; }
  [[nodiscard]] virtual eng::Node* getFlyingFloor() const { return flyingFloor_.get(); }
  virtual void setFlyingFloor(eng::Node* node) { flyingFloor_ = node; }
  [[nodiscard]] virtual eng::Node* getDieFloor() const { return dieFloor_.get(); }
  virtual void setDieFloor(eng::Node* node) { dieFloor_ = node; }
  [[nodiscard]] virtual float getFlyingFloorWidth() const { return flyingFloorWidth_; }
  virtual void setFlyingFloorWidth(float value) { flyingFloorWidth_ = value; }
  [[nodiscard]] virtual float getPrePosX() const { return prePosX_; }
  virtual void setPrePosX(float value) { prePosX_ = value; }
  [[nodiscard]] virtual float getDownPos() const { return downPos_; }
  virtual void setDownPos(float value) { downPos_ = value; }
  [[nodiscard]] virtual int getAliveCount() const { return aliveCount_; }
  virtual void setAliveCount(int value) { aliveCount_ = value; }
  [[nodiscard]] virtual float getAliveWidth() const { return aliveWidth_; }
  virtual void setAliveWidth(float value) { aliveWidth_ = value; }
  [[nodiscard]] virtual int getInsuranceCount() const { return insuranceCount_; }
  virtual void setInsuranceCount(int value) { insuranceCount_ = value; }
  [[nodiscard]] virtual bool getIsUsedInsurance() const { return isUsedInsurance_; }
  virtual void setIsUsedInsurance(bool value) { isUsedInsurance_ = value; }
  [[nodiscard]] virtual int getMoney() const { return money_; }
  virtual void setMoney(int value) { money_ = value; }

  // Starts the endless back-and-forth over a stage this wide (action tag 1).
  void flying(float stageWidth);
  void stopFlyingAction();
  // The player tapped: stop, judge against the floor below and apply the outcome.
  void stoping();
  // The floor has been judged (it landed or missed); it is no longer in play.
  [[nodiscard]] bool isJudged() const { return judged_; }

  // Rebuilds the landed picture at `width` in the skin's images; `afterCut` changes nothing.
  void updateFlyingFloor(float width, int skinIdx, bool afterCut);
  // Let the missed block, or the cut-off piece, fall away; nothing without the node.
  void dropFlyingFloor();
  void dropDieFloor();
  // Sounds and effects of a landing, added beside the block in its parent.
  void addFloorOperatingAnimation(FloorOperatingType type);
  // Checkpoint and best-height flags on the block's top corners.
  void addSavedFlag();
  void addBestFlag();

  void pauseGame();
  void resumeGame();

  [[nodiscard]] int getFloorIndex() const { return floorIndex_; }
  [[nodiscard]] int getStyleIdx() const { return styleIdx_; }
  [[nodiscard]] bool getIsFallLeft() const { return isFallLeft_; }
  [[nodiscard]] float getFloorHeight() const { return floorHeight_; }

 private:
  void perfectOperating();
  void goodOperating(int direction);
  void dropOperating(float stopX);
  void dieOperating();

  void addPictureDecoration(eng::Node* tile, const std::string& folder);
  void makeDieFloor(float width, const eng::Vec2& anchor, const eng::Vec2& position);
  // A pair of flag images, named "<kind>_L" and "<kind>_R".
  void addFlags(const std::string& kind, const char* leftFile, const char* rightFile);
  // Hides the block at once and fades it back in over `seconds` (the landing blink).
  void fadeBlockIn(float seconds);
  void addLandingLabel(const char* file, float fadeIn, float fadeOut);
  void addLandingParticles();
  void addPerfectFlash();

  bool judged_ = false;
  bool isDie_ = false;
  bool isHBW_ = false;
  bool isPerfect_ = false;
  int dropCount_ = 0;
  eng::RefPtr<eng::Node> flyingFloor_;
  eng::RefPtr<eng::Node> dieFloor_;
  float flyingFloorWidth_ = 0.0f;
  float prePosX_ = 0.0f;
  float downPos_ = 0.0f;
  int aliveCount_ = 0;
  float aliveWidth_ = 0.0f;
  int insuranceCount_ = 0;
  bool isUsedInsurance_ = false;
  int money_ = 0;
  float unitWidth_ = 0.0f;
  float floorHeight_ = 0.0f;
  int floorIndex_ = 0;
  int styleIdx_ = 1;
  bool isFallLeft_ = false;
  int skinIdx_ = 1;
};
