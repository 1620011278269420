#pragma once
// MainScene: the one game screen. It holds the backgrounds, the stack and its manager, the
// heads-up controls (floor counter, pause, undo, coins, hearts), the controls shown before a
// run (the three props and the daily task button) and the skin strip, and it opens the panels
// over it. A tap on the play field starts a run and drops the flying floor; the end of a run
// opens the game-over panel 0.1 s later. The screen is built once, while the splash shows,
// and lives as long as the process.
//
// Building and the run flow are in main_scene.cpp, coins, props and hearts in
// main_scene_coins.cpp, the scenery, the skin strip and sharing in main_scene_scenery.cpp,
// the panels it opens in main_scene_panels.cpp. A panel that cannot be made (a missing
// resource, logged) is refused before anything is charged or paused.

#include <functional>
#include <string>

#include "eng/base/ref_ptr.h"
#include "panels/achievement_screen.h"
#include "panels/daily_task_screen.h"
#include "panels/head_start_screen.h"
#include "panels/panel_screen.h"
#include "shell/p_base.h"
#include "tower/floor_manager.h"
#include "tower/tower_scenery.h"
#include "ui/zo_button.h"
#include "ui/zo_skeleton_animation.h"
#include "ui/zo_sprite.h"

namespace eng {
class Label;
}

class MainScene : public PBase,
                  public TowerScenery,
                  public PanelScreen,
                  public HeadStartScreen,
                  public DailyTaskScreen,
                  public AchievementScreen {
 public:
  // The number of the main scene in the scene registry.
  static constexpr int kGameNumber = 21;
  // Prices of the props and of an undo, in coins.
  static constexpr int kHeadStartPrice = 1000;
  static constexpr int kCoinDoublerPrice = 1000;
  static constexpr int kHeartPrice = 500;
  static constexpr int kUndoPrice = 100;
  // The tag of the floating coin label and its z-order in the coin box.
  static constexpr int kMoneyChangeTag = 999;
  // The undo button's tag while the scene accepts taps and undo requests.
  static constexpr int kUndoReadyTag = 1;
  // Action tag of the stoppable movements (undo button, not-enough arrow).
  static constexpr int kMoveActionTag = 1;
  static constexpr int kDieLayerZ = 4;
  static constexpr int kPauseLayerZ = 5;
  static constexpr int kHeadStartLayerZ = 7;
  static constexpr int kAchievementLayerZ = 8;
  static constexpr int kDailyTaskLayerZ = 9;
  static constexpr const char* kDieLayerName = "dieLayer";

  // sceneParam: what the scene loader hands a screen; null when the splash builds it.
  [[nodiscard]] static MainScene* create(void* sceneParam = nullptr) {
    return eng::createAutoreleased<MainScene>(sceneParam);
  }
  MainScene() = default;
  using PBase::init;
  bool init(void* sceneParam) override;

  // --- scene base hooks ----------------------------------------------------------------------
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  void onShareFinished() override;

  // --- accessor pairs ----------------------------------------------------------------------
  [[nodiscard]] virtual ZoSkeletonAnimation* getStarAnimation() const { return starAnimation; }
  virtual void setStarAnimation(ZoSkeletonAnimation* value) { starAnimation = value; }
  [[nodiscard]] virtual float getBgNodePosY() const { return bgNodePosY; }
  virtual void setBgNodePosY(float value) { bgNodePosY = value; }
  [[nodiscard]] eng::Node* getBgNode() const override { return bgNode; }
  virtual void setBgNode(eng::Node* value) { bgNode = value; }
  [[nodiscard]] ZoSprite* getDepthBg01() const override { return depthBg01; }
  virtual void setDepthBg01(ZoSprite* value) { depthBg01 = value; }
  [[nodiscard]] ZoSprite* getDepthBg02() const override { return depthBg02; }
  virtual void setDepthBg02(ZoSprite* value) { depthBg02 = value; }
  [[nodiscard]] eng::Node* getDieAchieveBtn() const override { return dieAchieveBtn; }
  virtual void setDieAchieveBtn(eng::Node* value) { dieAchieveBtn = value; }
  [[nodiscard]] eng::Node* getDieShareBtn() const override { return dieShareBtn; }
  virtual void setDieShareBtn(eng::Node* value) { dieShareBtn = value; }
  [[nodiscard]] eng::Node* getDieMoreGameBtn() const override { return dieMoreGameBtn; }
  virtual void setDieMoreGameBtn(eng::Node* value) { dieMoreGameBtn = value; }
  [[nodiscard]] eng::Node* getDieRestartBtn() const override { return dieRestartBtn; }
  virtual void setDieRestartBtn(eng::Node* value) { dieRestartBtn = value; }
  [[nodiscard]] eng::Node* getDieSaveBtn() const override { return dieSaveBtn; }
  virtual void setDieSaveBtn(eng::Node* value) { dieSaveBtn = value; }
  [[nodiscard]] eng::Node* getPauseFavoriteBtn() const override { return pauseFavoriteBtn; }
  virtual void setPauseFavoriteBtn(eng::Node* value) { pauseFavoriteBtn = value; }
  [[nodiscard]] eng::Node* getPauseAchieveBtn() const override { return pauseAchieveBtn; }
  virtual void setPauseAchieveBtn(eng::Node* value) { pauseAchieveBtn = value; }

  // --- run flow (main_scene.cpp) ------------------------------------------------------------
  // A tap on the play field; true when the scene claims the touch.
  bool onPlayFieldTouched();
  void restartGame() override;
  void gotoSavedFloor() override;
  // Pauses the stack and hides the run controls; withPanel opens the pause panel.
  void pauseGame(bool withPanel);
  void resumeGame() override;
  void addDieLayer() override;
  void showDieLayer() override;
  void hideDieLayer();
  void popAchievementLayer(int panelType, eng::Node* opener) override;
  // Opens the daily tasks for the reason given (a DailyTaskActionType); type 1 only on a new day.
  virtual void showDailyTask(int actionType);
  void showDailyTaskByShare();
  // The head-start panel's choice: hides the run controls and builds `floorCount` floors,
  // then lets the panel close itself.
  void autoSetFloor(int floorCount, HeadStartLayer* panel) override;
  void setPreStartNodeVisible(bool visible) override;
  void setGameRunNodeVisible(bool visible) override;
  // Shows the landed floors on the counter, with its bounce when animated.
  void setFloor(bool animate);
  void setUndoButtonVisible(bool visible);
  void setDailyTaskButtonVisible(bool visible) override;
  void setMoreGameWidgetVisible(bool visible) override;
  void setMoreGameButtonShown(bool shown) override;
  void updateSkinBySkinIdx(int skinIdx) override;
  [[nodiscard]] FloorManager* getFloorManager() const override { return floorManager.get(); }

  // --- coins, props and hearts (main_scene_coins.cpp) ----------------------------------------
  // Stores the new balance at once and shows the change; earned: paid by a landing.
  void setMoney(int change, bool earned);
  void setMoneyNoAnimate() override;
  bool costMoneyOperating(int change) override;
  void touchedItem01(eng::Node* sender);  // head start
  void touchedItem02(eng::Node* sender);  // coin doubler
  void touchedItem03(eng::Node* sender);  // one heart
  void runBuffButtonAnimation();
  void updateInsuranceNode();

  // --- scenery, skin strip and sharing (main_scene_scenery.cpp) --------------------------------
  void playStarRain() override;
  void setSkinLayerVisible(bool visible);
  void sharingGameScreenShot(eng::Node* sender) override;

  // --- what the panels, the hosts and tests read ----------------------------------------------
  [[nodiscard]] int getSkinIdx() const { return skinIdx; }
  [[nodiscard]] bool getIsGameStarted() const { return isGameStarted; }
  [[nodiscard]] bool getIsHeadStartUsed() const { return isHeadStartUsed; }
  [[nodiscard]] bool getIsCoinDoubled() const { return isCoinDoubled; }
  [[nodiscard]] eng::Node* getPreStartNode() const { return preStartNode; }
  [[nodiscard]] eng::Node* getGameRunNode() const { return gameRunNode; }
  [[nodiscard]] eng::Node* getFloorNode() const { return floorNode; }
  [[nodiscard]] ZoSprite* getSkinNode() const { return skinNode; }
  [[nodiscard]] eng::Label* getFloorLabel() const { return floorLabel; }
  [[nodiscard]] eng::Label* getMoneyLabel() const { return moneyLabel; }
  [[nodiscard]] ZoSprite* getCoinNode() const { return coinNode; }
  [[nodiscard]] ZoSprite* getNoMoneyArrow() const { return noMoneyArrow; }
  [[nodiscard]] eng::Node* getInsuranceNode() const { return insuranceNode; }
  [[nodiscard]] ZoButton* getHeadStartButton() const { return headStartButton; }
  [[nodiscard]] ZoButton* getCoinDoublerButton() const { return coinDoublerButton; }
  [[nodiscard]] ZoButton* getInsuranceButton() const { return insuranceButton; }
  [[nodiscard]] ZoButton* getPauseButton() const { return pauseButton; }
  [[nodiscard]] ZoButton* getUndoButton() const { return undoButton; }
  [[nodiscard]] ZoButton* getDailyTaskButton() const { return dailyTaskButton; }
  // A tap on the play field now would drop the floor in play: a floor flies, no undo runs
  // and the run controls show (no pause, no panel over the run).
  [[nodiscard]] bool acceptsPlayFieldTaps() const;
  // The game-over panel while it is open, else null.
  [[nodiscard]] eng::Node* getDieLayer() const { return getChildByName(kDieLayerName); }

 private:
  // --- building (main_scene.cpp) ---
  void listenForPlayFieldTouches();
  void initVars();
  void initShowNode();
  void initGameRunNode();
  void addPauseButton();
  void addUndoButton();
  bool initFloorNode();
  void initFollowAdsNodes();
  // A plain node of the visible size centred on the window, added at z 3.
  eng::Node* addScreenNode();

  // --- run flow (main_scene.cpp) ---
  void handleDeath();
  void addPauseLayer();
  void endOfRun();
  void touchedPauseButton();
  void touchedUndoButton(eng::Node* sender);
  void touchedDailyTaskButton();
  void touchedMoreGameButton();
  // The head-start panel over the window; null (logged by the panel) when it cannot be made.
  [[nodiscard]] eng::Node* createHeadStartPanel();
  // Adds the daily task panel for the reason given; false when it cannot be made.
  bool openDailyTaskPanel(int actionType);
  // Pauses or resumes the star rain's two sounds.
  static void pauseStarRainSounds();
  static void resumeStarRainSounds();
  static void stopStarRainSounds();

  // --- coins, props and hearts (main_scene_coins.cpp) ---
  void initCoinNode();
  void initPerStartNode();
  void addPropButtons();
  void addDailyTaskButton();
  void initInsuranceNode();
  void addMoneyChangeLabel(int change, bool doubled);
  void updateMoneyLable(float dt);
  void bounceNoMoneyArrow();
  // The pressed prop button slides back to its saved place, then `done` runs and it hides.
  void sendPropButtonAway(ZoButton* button, std::function<void()> done);
  // The three heart slots with the first `filled` filled.
  void drawHeartSlots(int filled);
  [[nodiscard]] eng::Vec2 heartSlotPosition(int slot) const;
  void putPropButtonsBack();

  // --- scenery, skin strip and sharing (main_scene_scenery.cpp) ---
  void initBgNode();
  void loadSkeletonResource();
  void addGroundBackgrounds();
  void initSkinNode();
  // The skin selector in the strip.
  void addSkinSelector();
  void shareScreenshot();
  void shareCard();

  ZoSkeletonAnimation* starAnimation = nullptr;  // children of this scene, or null
  float bgNodePosY = 0.0f;
  eng::Node* bgNode = nullptr;
  ZoSprite* depthBg01 = nullptr;
  ZoSprite* depthBg02 = nullptr;
  eng::Node* dieAchieveBtn = nullptr;  // children of the scene base's lower overlay layer
  eng::Node* dieShareBtn = nullptr;
  eng::Node* dieMoreGameBtn = nullptr;
  eng::Node* dieRestartBtn = nullptr;
  eng::Node* dieSaveBtn = nullptr;
  eng::Node* pauseFavoriteBtn = nullptr;
  eng::Node* pauseAchieveBtn = nullptr;
  eng::Node* preStartNode = nullptr;  // a child of this scene
  eng::RefPtr<FloorManager> floorManager;
  int skinIdx = 1;
  eng::Node* gameRunNode = nullptr;  // children of this scene
  eng::Node* showNode = nullptr;
  ZoSprite* skinNode = nullptr;
  eng::Label* floorLabel = nullptr;  // a child of showNode
  eng::Node* floorNode = nullptr;    // a child of this scene
  bool isGameStarted = false;
  bool isHeadStartUsed = false;
  bool isDieHandled = false;
  bool isCoinDoubled = false;
  int moneyStep = 0;
  float moneyAnimTime = 0.0f;
  int shownMoney = 0;
  int targetMoney = 0;
  ZoButton* headStartButton = nullptr;  // children of preStartNode
  ZoButton* coinDoublerButton = nullptr;
  ZoButton* insuranceButton = nullptr;
  ZoButton* pauseButton = nullptr;  // children of gameRunNode
  ZoButton* undoButton = nullptr;
  eng::Node* insuranceNode = nullptr;   // a child of the lower overlay layer
  ZoSprite* coinNode = nullptr;         // a child of gameRunNode
  ZoButton* dailyTaskButton = nullptr;  // a child of preStartNode
  eng::Label* moneyLabel = nullptr;     // a child of coinNode
  ZoSprite* noMoneyArrow = nullptr;     // a child of the coin image
  eng::RefPtr<eng::Node> shareSender;   // the panel that asked for the last share
};
