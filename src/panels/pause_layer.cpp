/*
 * Shows the pause panel and carries the player's choice to the screen. init builds the backdrop
 * and the widgets, then starts the slide-in, which moves the screen's placeholder nodes as well as
 * the panel's own parts. Play, resume, a tap beside the buttons and the back key all lead to
 * resumeGame, and the new-game button leads to restartGame. Both go through closeThen, which
 * accepts one choice, slides everything out, calls the screen after a delay and finally removes
 * the panel.
 */
#include "panels/pause_layer.h"

#include "bridge/zo_utils.h"
#include "data/common_template.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/event/touch.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"
#include "panels/panel_parts.h"
#include "panels/panel_screen.h"
#include "sound/common.h"
#include "ui/zo_button.h"

namespace {

constexpr const char* kButtonSound = "Common:button";
constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";
// The side panel is squeezed to 0.7 of its height; its buttons are stretched by 1 / 0.7, about
// 1.43, so they keep their proportions.
constexpr float kSideScaleY = 0.7f;
constexpr float kPlaceholderSlide = 150.0f;
constexpr float kPlaceholderSeconds = 0.3f;
constexpr float kStepSeconds = 0.15f;

eng::MoveBy* moveX(float seconds, float dx) { return eng::MoveBy::create(seconds, {dx, 0}); }

}  // namespace

bool PauseLayer::init(float width, float height, const eng::Color4B& color, PanelScreen* screen) {
  if (!MuToolbar::init(ButtonCallback{})) return false;
  // initVars clears screen_ and size_, so it has to run before they are set.
  initVars();
  screen_ = screen;
  size_ = eng::Size(width, height);
  setContentSize(size_);

  eng::EventListenerTouchOneByOne* listener = panel_parts::listenSwallowing(*this);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
  };

  // The backdrop goes in first, to be drawn behind the widgets, and stays outside
  // widgetContainer_, so setWidgetVisible(false) leaves it on show.
  addChild(eng::LayerColor::create(color, width, height));
  widgetContainer_ = eng::Node::create();
  widgetContainer_->setContentSize(size_);
  widgetContainer_->setAnchorPoint({0.5f, 0.5f});
  widgetContainer_->setPosition(width / 2, height / 2);
  addChild(widgetContainer_);

  eng::Sprite* plate = panel_parts::makeBestPlate(width, height);
  if (plate == nullptr) return false;
  widgetContainer_->addChild(plate);
  if (!addCornerButtons() || !addFollowingButtons() || !addSidePanel()) return false;

  // While another panel is open over this one, the back key is that panel's.
  setOnBackKey([this] {
    if (widgetContainer_->isVisible()) resumeGame();
  });
  runEnterAction();
  return true;
}

void PauseLayer::initVars() {
  size_ = eng::Size::ZERO;
  screen_ = nullptr;
  touchBegin_ = touchEnd_ = eng::Vec2::ZERO;
  sidePanel_ = nullptr;
  resumeButton_ = newGameButton_ = nullptr;
  widgetContainer_ = nullptr;
  achieveHint_ = nullptr;
  playButton_ = soundButton_ = favoriteButton_ = achieveButton_ = nullptr;
  slideOutStarted_ = closing_ = choiceMade_ = false;
}

bool PauseLayer::addCornerButtons() {
  playButton_ = panel_parts::makeButton("game/images/UI/play.png",
                                        [this](ZoButton* sender) { touchedPlayButton(sender); });
  soundButton_ = panel_parts::makeButton("game/images/UI/sound.png",
                                         [this](ZoButton* sender) { touchedSoundButton(sender); });
  if (playButton_ == nullptr || soundButton_ == nullptr) return false;
  const eng::Size play = playButton_->getContentSize();
  playButton_->setPosition(play.width / 2 + 20, size_.height - play.height / 2 - 20);
  // The picture for the present mute state is loaded before the size is read for the placement.
  musicButtonStatus(soundButton_);
  const eng::Size sound = soundButton_->getContentSize();
  soundButton_->setPosition(size_.width - sound.width / 2 - 20,
                            size_.height - sound.height / 2 - 20);
  widgetContainer_->addChild(playButton_);
  widgetContainer_->addChild(soundButton_);
  return true;
}

bool PauseLayer::addFollowingButtons() {
  achieveButton_ = panel_parts::makeButton(
      "game/images/UI/achievement.png", [this](ZoButton* sender) { touchedAchieveButton(sender); });
  favoriteButton_ = panel_parts::makeButton(
      "game/images/UI/star.png", [this](ZoButton* sender) { touchedFavoriteButton(sender); });
  if (achieveButton_ == nullptr || favoriteButton_ == nullptr) return false;
  // The panel normally has no parent yet during init, so the fallback in screen() finds nothing
  // here: the buttons follow their placeholders only when a screen was passed in.
  if (PanelScreen* owner = screen()) {
    achieveButton_->followNode(owner->getPauseAchieveBtn(), {0, 0}, true, true);
    favoriteButton_->followNode(owner->getPauseFavoriteBtn(), {0, 0}, true, true);
  }
  widgetContainer_->addChild(achieveButton_);
  widgetContainer_->addChild(favoriteButton_);
  achieveHint_ = panel_parts::addAchievementHint(*achieveButton_);
  return true;
}

bool PauseLayer::addSidePanel() {
  sidePanel_ = eng::Sprite::create("game/images/UI/pauseRightBGP.png");
  resumeButton_ = panel_parts::makeButton("game/images/UI/resume.png",
                                          [this](ZoButton* sender) { touchedResumeItem(sender); });
  newGameButton_ = panel_parts::makeButton(
      "game/images/UI/newgame.png", [this](ZoButton* sender) { touchedNewGameItem(sender); });
  if (sidePanel_ == nullptr || resumeButton_ == nullptr || newGameButton_ == nullptr) {
    return false;
  }
  const eng::Size panel = sidePanel_->getContentSize();
  sidePanel_->setAnchorPoint({1.0f, 0.5f});
  // Anchored at its right edge, the panel starts just outside the screen: at a screen width of 640
  // and a panel width of 200 it spans 640 to 840, and the entry move of -200 brings its right edge
  // to 640.
  sidePanel_->setPosition(size_.width + panel.width, size_.height / 2);
  sidePanel_->setScaleY(kSideScaleY);
  widgetContainer_->addChild(sidePanel_);

  resumeButton_->setScaleY(1.0f / kSideScaleY);
  // Centred on the panel's right edge, this button needs only half its width to slide fully into
  // view. The new-game button starts wholly beyond that edge and needs its full width, hence the
  // two distances in runEnterAction.
  resumeButton_->setPosition(panel.width, panel.height * 3 / 4 - 20);
  newGameButton_->setScaleY(1.0f / kSideScaleY);
  newGameButton_->setAnchorPoint({0.0f, 0.5f});
  newGameButton_->setPosition(panel.width, panel.height / 4 + 20);
  sidePanel_->addChild(resumeButton_);
  sidePanel_->addChild(newGameButton_);
  return true;
}

PanelScreen* PauseLayer::screen() {
  // The parent is looked up only until it is found, then kept. The result is null when the parent
  // is no PanelScreen, so callers check it.
  if (screen_ == nullptr) screen_ = dynamic_cast<PanelScreen*>(getParent());
  return screen_;
}

// --- opening and closing -----------------------------------------------------------------------

// Each step is a delayed move of the node it moves, so no step waits for another node's
// action to end and the order in which the actions are stepped does not matter.
void PauseLayer::moveAfter(float delay, eng::Node* node, float dx, float seconds) {
  if (node != nullptr) {
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), moveX(seconds, dx)));
  }
}

void PauseLayer::moveFollowedNodes(float delay, float dx) {
  if (PanelScreen* owner = screen()) {
    moveAfter(delay, owner->getPauseFavoriteBtn(), dx, kPlaceholderSeconds);
    moveAfter(delay, owner->getPauseAchieveBtn(), dx, kPlaceholderSeconds);
  }
}

void PauseLayer::runEnterAction() {
  constexpr float kPanelSeconds = 0.3f;
  // The side panel moves from 0 to 0.3 s; its two buttons follow until 0.45 s and the placeholders
  // until 0.6 s.
  moveAfter(0, sidePanel_, -sidePanel_->getContentSize().width, kPanelSeconds);
  moveAfter(kPanelSeconds, resumeButton_, -resumeButton_->getContentSize().width / 2, kStepSeconds);
  moveAfter(kPanelSeconds, newGameButton_, -newGameButton_->getContentSize().width, kStepSeconds);
  moveFollowedNodes(kPanelSeconds, kPlaceholderSlide);
}

void PauseLayer::runOutAction() {
  if (slideOutStarted_) return;
  slideOutStarted_ = closing_ = true;
  // The steps start at 0.15 s (placeholders), 0.6 s (new game), 0.9 s (resume) and 1.2 s (side
  // panel), so the last one ends at 1.35 s. The resume button goes out by its full width, since
  // half would leave part of it on the screen.
  float start = kStepSeconds;
  moveFollowedNodes(start, -kPlaceholderSlide);
  start += kPlaceholderSeconds + kStepSeconds;
  moveAfter(start, newGameButton_, newGameButton_->getContentSize().width, kStepSeconds);
  start += 2 * kStepSeconds;
  moveAfter(start, resumeButton_, resumeButton_->getContentSize().width, kStepSeconds);
  start += 2 * kStepSeconds;
  moveAfter(start, sidePanel_, sidePanel_->getContentSize().width, kStepSeconds);
}

void PauseLayer::closeThen(float delay, void (PanelScreen::*choice)()) {
  // The first choice wins: a tap or the back key after a button press cannot add a second call to
  // the screen.
  if (choiceMade_) return;
  choiceMade_ = true;
  runOutAction();
  // This sequence starts together with the slide-out, so delay plus kRemoveDelay must cover its
  // 1.35 s or the removal cuts the last steps short. The removal comes last because the callback
  // still uses the panel. Without a screen the panel closes all the same.
  runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                  eng::CallFunc::create([this, choice] {
                                    if (PanelScreen* owner = screen()) (owner->*choice)();
                                  }),
                                  eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
}

void PauseLayer::resumeGame() { closeThen(kResumeDelay, &PanelScreen::resumeGame); }

void PauseLayer::restartGame() { closeThen(kNewGameDelay, &PanelScreen::restartGame); }

void PauseLayer::setWidgetVisible(bool visible) {
  widgetContainer_->setVisible(visible);
  // Showing the widgets again does not bring the mark back: once hidden here, it stays hidden for
  // the life of this panel.
  if (!visible && achieveHint_ != nullptr) achieveHint_->setVisible(false);
}

// --- buttons and touches ---------------------------------------------------------------------

void PauseLayer::musicButtonStatus(ZoButton* button) {
  if (button == nullptr) return;
  button->loadSpriteTexture(
      ZoUtils::getIsBGMusicMute() ? "game/images/UI/sound_c.png" : "game/images/UI/sound.png",
      false, true);
}

void PauseLayer::touchedPlayButton(ZoButton* sender) {
  Common::sound.play(kButtonSound);
  // Only the pressed button is disabled; choiceMade_ in closeThen covers the other ways to close.
  sender->setEnabled(false, true);
  resumeGame();
}

void PauseLayer::touchedResumeItem(ZoButton* sender) { touchedPlayButton(sender); }

void PauseLayer::touchedNewGameItem(ZoButton* sender) {
  Common::sound.play(kButtonSound);
  sender->setEnabled(false, true);
  restartGame();
}

void PauseLayer::touchedSoundButton(ZoButton* sender) {
  // The music's flag decides for both: with music on and effects muted, a click mutes both, and
  // the next one turns both on.
  const bool mute = !ZoUtils::getIsBGMusicMute();
  ZoUtils::setIsBGMusicMute(mute);
  ZoUtils::setIsEffectMute(mute);
  musicButtonStatus(sender);
  // Played after the switch, so the new setting already applies to this click.
  Common::sound.play(kButtonSound);
}

void PauseLayer::touchedFavoriteButton(ZoButton* /*sender*/) {
  Common::sound.play(kButtonSound);
  const CommonTemplate* row = CommonTable::Tem("Google:THIS_APP_STORE_URL");
  // A missing table row gives an empty string instead of a null access.
  ZoUtils::promptForRating(nullptr, kRatingMessage, row != nullptr ? row->value : "", false);
}

void PauseLayer::touchedAchieveButton(ZoButton* /*sender*/) {
  // Once the slide-out has begun this panel is about to be removed, so it must not become the
  // opener of another one.
  if (closing_) return;
  if (PanelScreen* owner = screen()) owner->popAchievementLayer(1, this);
}

bool PauseLayer::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
  touchBegin_ = touch->getLocation();
  return true;
}

void PauseLayer::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
  touchEnd_ = touch->getLocation();
  // Only a touch that ends less than kTapSlop from its start resumes the game; a longer drag is
  // swallowed without effect.
  if (touchBegin_.distance(touchEnd_) < kTapSlop) resumeGame();
}
