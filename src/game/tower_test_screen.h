#pragma once
// TowerTestScreen: the tower playable on its own, for the hosts until the main scene exists.
// It builds the far background, the two ground backgrounds and the floor node the way the
// main scene places them, and runs a FloorManager on them: a tap lands the floor in play and
// starts the next one; the tap after a run ended starts a new run. The star rain shows the
// star animation over the scenery.

#include "eng/base/ref_ptr.h"
#include "eng/scene/scene.h"
#include "game/floor_manager.h"
#include "game/tower_scenery.h"
#include "ui/zo_skeleton_animation.h"

class TowerTestScreen : public eng::Scene, public TowerScenery {
 public:
  // Null when the tower cannot be built.
  static TowerTestScreen* create() { return eng::createAutoreleased<TowerTestScreen>(); }
  bool init() override;

  [[nodiscard]] eng::Node* getBgNode() const override { return bgNode_; }
  [[nodiscard]] eng::Node* getDepthBg01() const override { return depthBg01_; }
  [[nodiscard]] eng::Node* getDepthBg02() const override { return depthBg02_; }
  void playStarRain() override;
  [[nodiscard]] ZoSkeletonAnimation* getStarAnimation() const { return starAnimation_; }
  void setGameRunNodeVisible(bool visible) override { (void)visible; }

  // One tap on the play field.
  void tap();
  // Plays by itself until the stack holds `floors` floors: each floor is dropped on the
  // frame it is right over the one below. A run that ends stops it.
  void setAutoplay(int floors);
  [[nodiscard]] FloorManager* getFloorManager() const { return manager_; }

 private:
  void addFarBackground();
  void addStarAnimation();
  void addGroundBackgrounds();
  bool addTower();
  void listenForTaps();
  void autoplayStep();

  eng::Node* bgNode_ = nullptr;  // children of this scene
  eng::Node* depthBg01_ = nullptr;
  eng::Node* depthBg02_ = nullptr;
  ZoSkeletonAnimation* starAnimation_ = nullptr;  // a child of this scene; null without its files
  eng::RefPtr<FloorManager> manager_;
  bool isRestarting_ = false;  // a new run slides in; taps wait for its first floor
  int autoplayFloors_ = 0;     // the stack height autoplay stops at; 0 when off
};
