#pragma once
// DieLayer: the game-over panel over the game screen. It shows the best height and a random
// tip and offers restart, continue from the last checkpoint for coins, share and the
// achievements; its buttons follow the screen's placeholder nodes, which it slides in from
// the screen edges and out again. A drag anywhere else scrolls the finished stack, which
// coasts on after the release. It swallows every touch while it is shown.

#include "eng/scene/layer_color.h"

namespace eng {
class Event;
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace eng
class FloorManager;
class PanelScreen;
class ZoButton;

class DieLayer : public eng::LayerColor {
 public:
  // How runOutAction leaves the panel.
  enum OutType : int { kOutRestart = 1, kOutContinue = 2 };
  static constexpr float kSlideDistance = 150.0f;
  static constexpr float kSlideSeconds = 0.3f;
  // From the end of the slide-out to the removal.
  static constexpr float kRemoveDelay = 0.7f;
  // How long the stack coasts after a drag.
  static constexpr float kCoastSeconds = 2.0f;
  static constexpr int kTipCount = 11;

  // A panel of width x height; continueCount: continues already taken in this run;
  // canContinue shows the continue button. The screen is not owned and must outlive the
  // panel. Null when an image or font of the panel is missing.
  [[nodiscard]] static DieLayer* create(float width, float height, int continueCount,
                                        bool canContinue, PanelScreen* screen) {
    return eng::createAutoreleased<DieLayer>(width, height, continueCount, canContinue, screen);
  }
  using eng::LayerColor::init;
  virtual bool init(float width, float height, int continueCount, bool canContinue,
                    PanelScreen* screen);

  // The coins the next continue costs after `continueCount` continues.
  [[nodiscard]] static int continuePrice(int continueCount) { return 500 + 100 * continueCount; }

  // Slides the buttons in: the placeholders move 150 towards the middle.
  void runInAction();
  // Slides them out (type: OutType, anything else only closes), then removes the panel;
  // only the first call does anything.
  void runOutAction(int type);
  // Shows or hides the panel together with the screen's more-games widget.
  void setSelfVisible(bool visible);
  void addTips(float width, float height);

  void touchedItem01(ZoButton* sender);  // restart
  void touchedItem02(ZoButton* sender);  // continue
  void touchedShareButton(ZoButton* sender);
  void touchedAchieveButton(ZoButton* sender);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // Counts the time the finger is down.
  void updateTouch(float dt);

  // Parts of the panel, for the screen and tests.
  [[nodiscard]] ZoButton* getRestartButton() const { return restartButton_; }
  [[nodiscard]] ZoButton* getContinueButton() const { return continueButton_; }
  [[nodiscard]] ZoButton* getAchieveButton() const { return achieveButton_; }
  [[nodiscard]] ZoButton* getShareButton() const { return shareButton_; }
  [[nodiscard]] eng::Label* getTipsLabel() const { return tipsLabel_; }
  [[nodiscard]] eng::Sprite* getBestPlate() const { return bestPlate_; }
  [[nodiscard]] eng::Node* getAchieveHint() const { return achieveHint_; }
  [[nodiscard]] bool isSlidingOut() const { return slidingOut_; }

 private:
  void initVars();
  bool addRestartAndContinue(int continueCount, bool canContinue);
  bool addShareAndAchieve();
  void listenForDrags();
  // Moves the left column (share, achievements, more games) by dx and the right column by -dx.
  void moveFollowedNodes(float dx);
  // The screen, taking the parent when none was given.
  [[nodiscard]] PanelScreen* screen();
  // The screen's stack, or null.
  [[nodiscard]] FloorManager* floorManager();

  eng::Label* tipsLabel_ = nullptr;  // children of the panel
  eng::Sprite* bestPlate_ = nullptr;
  ZoButton* restartButton_ = nullptr;
  ZoButton* continueButton_ = nullptr;
  ZoButton* achieveButton_ = nullptr;
  ZoButton* shareButton_ = nullptr;
  eng::Node* achieveHint_ = nullptr;  // a child of the achievement button, or null
  PanelScreen* screen_ = nullptr;     // not owned
  int continueCount_ = 0;
  float dragStartY_ = 0.0f;
  float dragEndY_ = 0.0f;
  float lastY_ = 0.0f;
  float dragDistance_ = 0.0f;
  float dragTime_ = 0.0f;
  float dragSpeed_ = 0.0f;
  float dragDeceleration_ = 0.0f;
  float coastDistance_ = 0.0f;
  float coastTime_ = kCoastSeconds;
  bool dragging_ = false;
  // Set when the slide-out starts: the panel then only waits for its removal.
  bool slidingOut_ = false;
};
