#pragma once
// PauseLayer: the pause panel over the game screen. It dims the game and shows the best
// height, a play button, the sound switch (music and effects together), the rating prompt,
// the achievements and a side panel with resume and new game. A tap on the dim that hardly
// moves and the back key resume too. Closing is animated; the panel calls the screen back,
// then removes itself. It swallows every touch while it is open.

#include "eng/base/color.h"
#include "eng/base/vec2.h"
#include "eng/event/event_listener_keyboard.h"  // the toolbar keeps its key listener
#include "ui/mu_toolbar.h"

namespace eng {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace eng
class PanelScreen;
class ZoButton;

class PauseLayer : public MuToolbar {
 public:
  // A background tap that moves less than this resumes.
  static constexpr float kTapSlop = 30.0f;
  // From the start of the closing animation to the screen's resume, and to its new game.
  static constexpr float kResumeDelay = 0.75f;
  static constexpr float kNewGameDelay = 0.9f;
  // From that call to the removal.
  static constexpr float kRemoveDelay = 0.01f;

  // A panel of width x height dimmed by the colour. The screen is not owned and must outlive
  // the panel. Null when an image or font of the panel is missing.
  [[nodiscard]] static PauseLayer* create(float width, float height, const eng::Color4B& color,
                                          PanelScreen* screen) {
    return eng::createAutoreleased<PauseLayer>(width, height, color, screen);
  }
  using MuToolbar::init;
  virtual bool init(float width, float height, const eng::Color4B& color, PanelScreen* screen);

  void runEnterAction();
  // The closing animation; only the first call runs it.
  void runOutAction();
  // Closes and resumes the run, or closes and starts a new one; the first choice is final.
  void resumeGame();
  void restartGame();
  // The sound button's image for the music mute state.
  static void musicButtonStatus(ZoButton* button);
  // Shows or hides everything but the dim; hiding also hides the unseen-achievement hint for
  // good. While hidden (another panel is open over it) the back key leaves it alone.
  void setWidgetVisible(bool visible);

  void touchedPlayButton(ZoButton* sender);
  void touchedSoundButton(ZoButton* sender);
  void touchedFavoriteButton(ZoButton* sender);
  void touchedAchieveButton(ZoButton* sender);
  void touchedResumeItem(ZoButton* sender);
  void touchedNewGameItem(ZoButton* sender);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);

  // Parts of the panel, for tests.
  [[nodiscard]] ZoButton* getPlayButton() const { return playButton_; }
  [[nodiscard]] ZoButton* getSoundButton() const { return soundButton_; }
  [[nodiscard]] ZoButton* getFavoriteButton() const { return favoriteButton_; }
  [[nodiscard]] ZoButton* getAchieveButton() const { return achieveButton_; }
  [[nodiscard]] ZoButton* getResumeButton() const { return resumeButton_; }
  [[nodiscard]] ZoButton* getNewGameButton() const { return newGameButton_; }
  [[nodiscard]] eng::Sprite* getSidePanel() const { return sidePanel_; }
  [[nodiscard]] eng::Node* getWidgetContainer() const { return widgetContainer_; }
  [[nodiscard]] eng::Node* getAchieveHint() const { return achieveHint_; }
  [[nodiscard]] bool isClosing() const { return closing_; }

 private:
  void initVars();
  bool addCornerButtons();
  bool addFollowingButtons();
  bool addSidePanel();
  // Closes, then after `delay` calls `choice` on the screen and removes the panel.
  void closeThen(float delay, void (PanelScreen::*choice)());
  // After the delay, moves the node by dx over the seconds; nothing for a null node.
  static void moveAfter(float delay, eng::Node* node, float dx, float seconds);
  // After the delay, moves the rate and achievement placeholders by dx over 0.3 s.
  void moveFollowedNodes(float delay, float dx);
  // The screen, taking the parent when none was given.
  [[nodiscard]] PanelScreen* screen();

  eng::Size size_;
  PanelScreen* screen_ = nullptr;  // not owned
  eng::Vec2 touchBegin_;
  eng::Vec2 touchEnd_;
  eng::Sprite* sidePanel_ = nullptr;  // in the widget container
  ZoButton* resumeButton_ = nullptr;  // in the side panel
  ZoButton* newGameButton_ = nullptr;
  eng::Node* widgetContainer_ = nullptr;  // a child of the panel
  eng::Node* achieveHint_ = nullptr;      // on the achievement button, or null
  ZoButton* playButton_ = nullptr;        // in the widget container
  ZoButton* soundButton_ = nullptr;
  ZoButton* favoriteButton_ = nullptr;
  ZoButton* achieveButton_ = nullptr;
  bool slideOutStarted_ = false;
  bool closing_ = false;
  // The resume or new game chosen; a second choice is ignored.
  bool choiceMade_ = false;
};
