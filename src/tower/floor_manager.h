#pragma once
// FloorManager: the stack of one run and everything that moves with it. It creates each
// flying floor on top of the last, lands it on a tap, pays its coins through a callback,
// marks checkpoints and the best height, counts streaks for the achievements and moves the
// camera — the floor layer, its companion layer and the scenery's three backgrounds, each by
// its own amount per floor. It also does the run-level operations: restart, continue from the
// last checkpoint, undo, head start, skin change, pause and resume, the drifting clouds and
// the star rain, and browsing the finished stack.
//
// Everything is added to the parent node handed in (a plain node of the visible size whose
// coordinates match the screen's over the visible rectangle). The manager retains its floors;
// the parent owns the layers; the scenery is not owned and must outlive the manager. A
// pending step of an undo, continue, restart or head start keeps the manager alive.

#include <array>
#include <functional>
#include <vector>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/node.h"
#include "tower/floor.h"
#include "tower/floor_stuff_info.h"
#include "tower/tower_scenery.h"

class FloorManager : public eng::Ref {
 public:
  // Action tag of the layer moves that stopStuffsMovingAction ends.
  static constexpr int kStuffMoveActionTag = 1;
  static constexpr int kCloudCount = 20;

  // Null when the parent is null.
  static FloorManager* create(int skinIdx, eng::Node* parent, TowerScenery* scenery);
  FloorManager() = default;
  bool init(int skinIdx, eng::Node* parent, TowerScenery* scenery);
  ~FloorManager() override;

  [[nodiscard]] virtual int getFloorCount() const { return floorCount_; }
  virtual void setFloorCount(int value) { floorCount_ = value; }
  [[nodiscard]] virtual int getSavedFloorCount() const { return savedFloorCount_; }
  virtual void setSavedFloorCount(int value) { savedFloorCount_ = value; }
  [[nodiscard]] virtual bool getIsDie() const { return isDie_; }
  virtual void setIsDie(bool value) { isDie_ = value; }
  [[nodiscard]] virtual int getInsuranceCount() const { return insuranceCount_; }
  virtual void setInsuranceCount(int value) { insuranceCount_ = value; }
  [[nodiscard]] virtual int getGoToSavedCount() const { return goToSavedCount_; }
  virtual void setGoToSavedCount(int value) { goToSavedCount_ = value; }

  // Called with true after every new flying floor.
  std::function<void(bool)> floorCallback;
  // Undo became possible (true) or impossible (false).
  std::function<void(bool)> undoCallback;
  // A heart was spent.
  std::function<void()> insuranceCallback;
  // Pays the coins of a landing; true: earned by a landing (the coin doubler applies).
  std::function<void(int, bool)> moneyCallback;

  // The next flying floor on top of the stack (the first one when the stack is empty).
  void createFlyingFloor();
  // Lands the floor in play; nothing when no floor is in play.
  void setDownFloor();
  // A flying floor waits for a tap: none while a new stack slides in, during an undo or
  // after the run ended.
  [[nodiscard]] bool isFloorInPlay() const;
  // An undo would take back a landed floor above the first one.
  [[nodiscard]] bool canUndoFloor() const;
  // Takes back the last landed floor; the button's tag goes back to 1 when it is done (at
  // once when canUndoFloor is false, and nothing changes).
  void undoFloor(eng::Node* undoButton);
  // Continue from the last checkpoint; nothing without one.
  void gotoSavedFloor();
  // Counts the run and slides in a new first floor.
  void restartGame();
  // Head start: lands `count` perfect floors one after another, then calls `whenBuilt`
  // (the head-start panel closes itself there) and shows the run controls again.
  void autoSetFloor(int count, std::function<void()> whenBuilt);
  // Hide (show) the run controls and the clouds around a head start.
  void autoSetFloorHidden();
  void autoSetFloorShow();
  // Slides out the stack and starts a new first floor in the skin.
  void updateSkinBySkinIdx(int skinIdx);

  // After the run ended: the drag range of every layer.
  void setFloorStuffInfoWhenDie();
  // Scrolls the finished stack by a drag, clamped between the run's first and last view.
  void moveHeight(float dy);
  // The same target, reached by an eased move of `seconds` (tag 1); `unused` is ignored.
  void moveHeightAuto(float dy, float seconds, float unused);
  void stopStuffsMovingAction();

  void pauseGame();
  void resumeGame();
  // The star rain, once per run.
  void showStarRain();

  // Reads for the main scene, the panels and tests.
  [[nodiscard]] const std::vector<eng::RefPtr<Floor>>& getFloors() const { return floors_; }
  [[nodiscard]] const FloorStuffInfo& getStuffInfo(StuffLayer layer) const;
  [[nodiscard]] std::size_t getStuffSaveCount() const { return saves_[0].size(); }
  [[nodiscard]] eng::Node* getFloorLayer() const { return floorLayer_; }
  [[nodiscard]] eng::Node* getBackLayer() const { return backLayer_; }
  [[nodiscard]] eng::Node* getBottomFloor() const { return bottomFloor_; }
  [[nodiscard]] eng::Node* getMedalMarker() const { return medalMarker_; }
  [[nodiscard]] const std::vector<eng::RefPtr<eng::Node>>& getClouds() const { return clouds_; }
  [[nodiscard]] float getCenterPosX() const { return centerPosX_; }
  [[nodiscard]] bool getIsStarRainShown() const { return isStarRainShown_; }

 private:
  // One value per moving layer, in the order of kStuffLayers.
  using StuffValues = std::array<float, kStuffLayerCount>;

  void initVars();
  void initClouds();
  void createFirstFloor();
  void createNextFloor();
  // Adds the floor's block to the floor layer and starts it flying.
  void launchFloor(Floor* floor);
  void placeMedalMarker(const Floor& floor);
  void fixedHeight(float h);
  // Records the checkpoint; `restingYs` are where the layers rest before this floor's step.
  void setFloorStuffInfoWhenSaved(const StuffValues& restingYs);
  void setFloorStuffInfoByPreSaved();
  void applyLandingRules(Floor& floor);
  void grantStreakAchievements();
  // After the undone floor slid away: the replacement floor, the camera `back` up by each
  // layer's steps, the button ready.
  void finishUndo(const StuffValues& back, const eng::RefPtr<eng::Node>& button);
  // Removes the top floor's nodes and lets it go.
  void removeTopFloor();
  void buildHeadStartFloor(int remaining, std::function<void()> whenBuilt);
  // The layer moves that end a restart or skin change: the stack slides in from the left
  // with a new first floor.
  void slideInNewStack(float floorLayerBirthY);
  void placeBottomFloor();
  void setCloudsVisible(bool visible);

  [[nodiscard]] eng::Node* stuffNode(StuffLayer layer) const;
  [[nodiscard]] FloorStuffInfo& info(StuffLayer layer);
  // Where the layer comes to rest once the last move started on it has ended: the records
  // keep this, so they never depend on how far a running move has got in this frame.
  [[nodiscard]] float restingY(StuffLayer layer) const;
  // Runs a move on the layer that leaves it at `restY`, then calls `then` if set; nothing
  // when the layer is absent.
  void runStuffMove(StuffLayer layer, eng::FiniteTimeAction* move, float restY,
                    std::function<void()> then = {});
  // Moves a layer to `y` (by `dy`) over `seconds`, x unchanged; as runStuffMove.
  void moveStuffTo(StuffLayer layer, float y, float seconds, std::function<void()> then = {});
  void moveStuffBy(StuffLayer layer, float dy, float seconds, std::function<void()> then = {});
  // The y a drag of dy takes the layer to, between its birth and death positions.
  [[nodiscard]] float draggedY(StuffLayer layer, const eng::Node& node, float dy) const;

  int skinIdx_ = 1;
  bool isBestFlagAdded_ = false;
  bool isMedalShown_ = false;
  bool isStarRainShown_ = false;
  std::array<FloorStuffInfo, kStuffLayerCount> infos_{};
  std::array<std::vector<FloorStuffInfo>, kStuffLayerCount> saves_;
  // The last move started on each layer and where it leaves the layer.
  struct StuffMotion {
    eng::RefPtr<eng::FiniteTimeAction> move;
    float restY = 0.0f;
  };
  std::array<StuffMotion, kStuffLayerCount> motions_;
  std::vector<eng::RefPtr<Floor>> floors_;
  std::vector<eng::RefPtr<eng::Node>> clouds_;
  eng::RefPtr<eng::Node> bottomFloor_;
  eng::RefPtr<eng::Node> medalMarker_;
  eng::Node* parentNode_ = nullptr;  // not owned: the screen's floor node
  eng::RefPtr<eng::Node> backLayer_;
  eng::RefPtr<eng::Node> floorLayer_;
  int floorCount_ = 0;
  int savedFloorCount_ = -1;
  bool isDie_ = false;
  int insuranceCount_ = 0;
  int goToSavedCount_ = 0;
  float centerPosX_ = 0.0f;
  TowerScenery* scenery_ = nullptr;  // not owned
  int hbwCount_ = 0;
  int notPerfectCount_ = 0;
  int perfectCount_ = 0;
};
