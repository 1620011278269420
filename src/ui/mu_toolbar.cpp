/*
 * Builds tool buttons, keeps the music button's image in step with the mute state and turns
 * released device keys into clicks. Taps and back-key presses meet in onMenuButtonClick, which
 * switches the sound for the music tag and then calls the toolbar's click callback. Key events
 * enter through the listener made in init, pass a visibility check and then a time guard whose
 * last-press values all toolbars share.
 */
#include "ui/mu_toolbar.h"

#include "bridge/zo_utils.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_keyboard.h"
#include "ui/zo_button.h"

namespace {

// Takes a key press when the last accepted one is more than the guard ago.
bool acceptPress(std::int64_t& lastAccepted) {
  const std::int64_t now = ZoUtils::steadyMillisecond();
  // The bound is inclusive: after a press accepted at 5000, one at 5800 is refused and one at 5801
  // is taken. A refused press leaves the stored time alone, so quick tapping does not stretch the
  // guard.
  if (now - lastAccepted <= MuToolbar::kKeyGuardMillis) return false;
  lastAccepted = now;
  return true;
}

}  // namespace

MuToolbar* MuToolbar::create(ButtonCallback onButtonClick) {
  return eng::createAutoreleased<MuToolbar>(std::move(onButtonClick));
}

MuToolbar* MuToolbar::createBackKey(std::function<void()> handler) {
  MuToolbar* toolbar = create(ButtonCallback{});
  if (toolbar != nullptr) toolbar->setOnBackKey(std::move(handler));
  return toolbar;
}

bool MuToolbar::init(ButtonCallback onButtonClick) {
  if (!ZoLayer::init()) return false;
  keyListener_ = eng::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) {
    // A press this toolbar took is no other's: toolbars and panels below never hear it.
    if (onKeyReleased(code)) event->stopPropagation();
  };
  eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keyListener_.get(),
                                                                             this);
  onButtonClick_ = std::move(onButtonClick);
  return true;
}

ZoButton* MuToolbar::addButton(const std::string& file, float x, float y, int tag, float scale,
                               std::optional<std::string> selectedSuffix,
                               const std::string& selectedFile, int zOrder, int touchPriority) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;  // the texture cache has logged
  button->setPosition(x, y);
  button->setScale(scale);
  button->setTag(tag);
  button->setSelectedSpriteSuffix(std::move(selectedSuffix), selectedFile, false);
  button->setNormalFileName(file);  // what a pressed file named with "|" goes back to
  button->setTouchSwallowsTouches(true);
  button->setTouchPriority(touchPriority);
  button->setOnClick(
      [this](eng::Node* node, ZoTouchEvent* event) { onMenuButtonClick(node, event); });
  addChild(button, zOrder);
  return button;
}

ZoButton* MuToolbar::getButtonByTag(int tag) const {
  return dynamic_cast<ZoButton*>(getChildByTag(tag));
}

// --- music button ------------------------------------------------------------------------------

void MuToolbar::setMusicButtonFile(const std::string& onFile, const std::string& offFile) {
  musicOnFile_ = onFile;
  musicOffFile_ = offFile;
}

void MuToolbar::musicButtonStatus() {
  ZoButton* button = getButtonByTag(kTagMusic);
  if (button == nullptr) return;
  const std::string& file = ZoUtils::getIsBGMusicMute() ? musicOffFile_ : musicOnFile_;
  const char* fallback = ZoUtils::getIsBGMusicMute() ? kDefaultMusicOffFile : kDefaultMusicOnFile;
  // A name left empty falls back to the default image for the same mute state, so the file and the
  // fallback must be picked by the same flag.
  button->loadSpriteTexture(file.empty() ? std::string(fallback) : file, false, true);
}

void MuToolbar::onMenuButtonClick(eng::Node* node, ZoTouchEvent* event) {
  const eng::RefPtr<eng::Node> keepAlive(this);  // the callable may remove the toolbar
  if (node != nullptr && node->getTag() == kTagMusic) {
    // Effects take the music's new state instead of flipping their own, so both agree after a
    // click even if they differed before.
    const bool mute = !ZoUtils::getIsBGMusicMute();
    ZoUtils::setIsBGMusicMute(mute);
    ZoUtils::setIsEffectMute(mute);
    musicButtonStatus();
  }
  if (onButtonClick_) onButtonClick_(node, event);
}

void MuToolbar::onEnter() {
  ZoLayer::onEnter();
  musicButtonStatus();
}

// --- keys
// -----------------------------------------------------------------------------------------

bool MuToolbar::onKeyReleased(eng::KeyCode code) {
  // A hidden toolbar reports the key as not taken, which leaves the event running for other
  // listeners.
  if (!ZoUtils::isVisibleInParent(this)) return false;
  if (code == eng::KeyCode::BACK) return onBackKeyReleased();
  if (code == eng::KeyCode::MENU) return onMenuKeyReleased();
  return false;
}

ZoButton* MuToolbar::findBackButton() const {
  for (const int tag : {kTagBack, kTagHome, kTagClose}) {
    if (ZoButton* button = getButtonByTag(tag)) return button;
  }
  return nullptr;
}

bool MuToolbar::onBackKeyReleased() {
  const eng::RefPtr<eng::Node> keepAlive(this);  // handlers may remove the toolbar
  ZoButton* button = findBackButton();
  // This test comes before the time guard: a press this toolbar has no use for must not use up the
  // shared press time, or the next toolbar would refuse it.
  if (!s_backKeyEnabled || (button == nullptr && !onBackKey_)) return false;
  if (!acceptPress(s_keyBackClickedTime)) return false;
  // A disabled button, or a hidden one without invisibleBackKey_, is not clicked, but the handler
  // still runs and the press still counts as taken.
  if (button != nullptr && button->isEnabled() &&
      (invisibleBackKey_ || ZoUtils::isVisibleInParent(button))) {
    onMenuButtonClick(button, nullptr);
  }
  if (onBackKey_) onBackKey_();
  return true;
}

bool MuToolbar::onMenuKeyReleased() {
  if (!acceptPress(s_keyMenuClickedTime)) return false;
  ZoUtils::callaction_void(kMenuKeyAction, "");
  return true;
}
