/*
 * Wraps a content node in a modal dialog with a fading mask behind it. init leaves the dialog
 * hidden and the content disabled; show enables the content, fades the mask in and runs an opening
 * animation that ends in onDialogShown. close disables the content again, tells the listener, then
 * starts the closing animation and the delayed hiding or removal. The content's enabled state thus
 * doubles as the mark of an open dialog. Back key and outside taps both go through invokeOrClose,
 * which prefers the content's own button over a plain close.
 */
#include "ui/mu_modal_dialog.h"

#include "bridge/zo_utils.h"
#include "eng/action/color_actions.h"
#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/action/spawn.h"
#include "eng/action/transform_actions.h"
#include "eng/event/touch.h"
#include "eng/scene/director.h"
#include "eng/scene/layer_color.h"
#include "ui/mu_toolbar.h"

namespace {

// The mask must stay below the content, or it would darken the content too.
constexpr int kMaskZOrder = 1;
constexpr int kContentZOrder = 100;
constexpr int kBackKeyToolbarZOrder = -1;
// Counted from the start of close. It has to outlast the longest closing animation, 0.5 s for the
// ease type, or the dialog would vanish in the middle of it.
constexpr float kHideDelay = 0.6f;
constexpr float kRemoveDelay = 0.7f;

}  // namespace

MuModalDialog* MuModalDialog::create(ZoBase* content, bool removeOnClose) {
  return eng::createAutoreleased<MuModalDialog>(content, removeOnClose);
}

bool MuModalDialog::init(ZoBase* content, bool removeOnClose) {
  if (content == nullptr || !ZoLayer::init()) return false;
  removeOnClose_ = removeOnClose;
  // show acts only on an invisible dialog, so it has to start hidden.
  setVisible(false);
  // Clickable without a callback: it claims (and swallows) taps outside the content.
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);

  mask_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
  addChild(mask_, kMaskZOrder);

  content_ = content;
  // The animations take the saved scale as their base, so the shrunken scale left by a close does
  // not carry over into the next show.
  content->saveCurrentScale();
  content->saveCurrentPosition();
  content->saveCurrentRotation();
  content->setClickAble(true);  // taps on the content never reach the dialog
  content->noClickMoveEffect();
  content->setTouchSwallowsTouches(true);
  // Must come before the disabling below: show restores this saved state, and saving afterwards
  // would bring the content back disabled.
  content->saveCurrentEnabled(true);
  content->setEnabled(false, true);
  addChild(content->nodeInstance(), kContentZOrder);

  setKeyEscapeClose(true);
  return true;
}

eng::Node* MuModalDialog::getContentNode() const { return content_->nodeInstance(); }

void MuModalDialog::setClickOutsideClose(bool on) {
  if (on) {
    setOnClick([this](eng::Node*, ZoTouchEvent*) { invokeOrClose(); });
  } else {
    setOnClick({});
  }
}

// The toolbar pointer is the on/off state, so repeated calls with the same value add or remove
// nothing. If creation fails the pointer stays null and a later call tries again.
void MuModalDialog::setKeyEscapeClose(bool on) {
  if (on && backKeyToolbar_ == nullptr) {
    backKeyToolbar_ = MuToolbar::createBackKey([this] { invokeOrClose(); });
    if (backKeyToolbar_ != nullptr) addChild(backKeyToolbar_, kBackKeyToolbarZOrder);
  } else if (!on && backKeyToolbar_ != nullptr) {
    backKeyToolbar_->removeFromParent();
    backKeyToolbar_ = nullptr;
  }
}

bool MuModalDialog::touchBegan(eng::Touch* touch, eng::Event* event) {
  if (!ZoUtils::isVisibleInParent(this)) return false;
  if (content_->containsTouchLocation(touch)) return true;  // the content's area, always
  // The dialog's area: the content and, while back-key closing is on, the whole window.
  if (!isClickAble() || !containsTouchLocation(touch)) return false;
  // A disabled dialog still claims the touch, and the base class's answer is ignored, so a touch
  // in this area does not fall through to what lies behind.
  if (isEnabled()) (void)ZoLayer::touchBegan(touch, event);
  return true;
}

// touchBegan also claims touches that it never hands to ZoLayer, those on the content or on a
// disabled dialog. This test keeps their later events from the base class, which saw no beginning
// for them.
bool MuModalDialog::isClaimedTouch(const eng::Touch* touch) const {
  return touch->getId() == getOwnTouchId();
}

void MuModalDialog::touchMoved(eng::Touch* touch, eng::Event* event) {
  if (isClaimedTouch(touch)) ZoLayer::touchMoved(touch, event);
}

void MuModalDialog::touchEnded(eng::Touch* touch, eng::Event* event) {
  if (isClaimedTouch(touch)) ZoLayer::touchEnded(touch, event);
}

void MuModalDialog::touchCancelled(eng::Touch* touch, eng::Event* event) {
  if (isClaimedTouch(touch)) ZoLayer::touchCancelled(touch, event);
}

void MuModalDialog::autoAddTouchEventListener() {
  if (isAutoRegisterTouchEventListener())
    addTouchEventListener(true, isZoomAble() || isRotateAble());
}

// --- showing -------------------------------------------------------------------------------------

void MuModalDialog::show(int type) {
  // After a close the dialog stays visible until kHideDelay has passed, so a show within that time
  // does nothing.
  if (isVisible()) return;
  stopAllActions();  // a removal still pending from the last close
  animationType_ = type;
  shown_ = false;
  // Hidden until the animation's Show action, so the content does not flash at its old size first.
  getContentNode()->setVisible(false);
  content_->restoreSavedEnabled(true);
  setVisible(true);
  fadeInMask();
  doShowAnimation(type);
}

void MuModalDialog::fadeInMask() {
  // The window in the dialog's space, wherever the dialog was placed.
  const eng::Size& window = eng::Director::getInstance().getWinSize();
  const eng::Rect area = getWorldToNodeTransform().apply(eng::Rect(eng::Vec2::ZERO, window));
  mask_->setPosition(area.origin);
  mask_->setContentSize(area.size);
  // A fade-out from the last close may still be running and would compete with the new fade.
  mask_->stopAllActions();
  mask_->runAction(eng::FadeTo::create(maskDuration_, maskOpacity_));
}

// Opens from half the saved scale and settles on it. For a saved scale of 0.8 the pop type runs
// 0.4, 0.96, 0.64, 0.8 in 0.4 s. The shown callback is the last step of the sequence, so closing
// earlier stops it and onDialogShown is not called for that show.
void MuModalDialog::doShowAnimation(int type) {
  eng::Node* node = getContentNode();
  const float s = content_->getSavedScale();
  node->stopAllActions();
  node->setScale(s * 0.5f);
  auto* shown = eng::CallFunc::create([this] { onDialogShown(); });
  if (type == kMuModalDialogAnimationEase) {
    content_->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
    node->runAction(eng::Sequence::create(
        eng::Show::create(), eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, s)), shown));
  } else if (type == kMuModalDialogAnimationPop) {
    content_->runActionFadeInSavedOpacity(0.3f, 0, true, 0, false);
    node->runAction(eng::Sequence::create(eng::Show::create(), eng::ScaleTo::create(0.2f, s * 1.2f),
                                          eng::ScaleTo::create(0.1f, s * 0.8f),
                                          eng::ScaleTo::create(0.1f, s), shown));
  } else {
    // Types without an animation open at once.
    node->setScale(s);
    node->setVisible(true);
    // Runs the listener inside show itself, before show returns.
    onDialogShown();
  }
}

void MuModalDialog::onDialogShown() {
  shown_ = true;
  if (onDialogShown_) onDialogShown_(this);
}

// --- closing -------------------------------------------------------------------------------------

void MuModalDialog::close(int type) {
  // Ignores a close before the first show and a second close while the first is still playing out.
  if (!content_->isEnabled()) return;
  const eng::RefPtr<eng::Node> keepAlive(this);  // the close callable may remove the dialog
  content_->setEnabled(false, true);
  stopAllActions();
  mask_->stopAllActions();
  mask_->runAction(eng::FadeTo::create(maskDuration_, 0));
  // The content is already disabled here, so a listener that calls close again returns at once
  // instead of recursing.
  if (onDialogClose_) onDialogClose_(this);
  doCloseHide();
  doCloseAnimation(type == kLastShowType ? animationType_ : type);
}

// The two sequences run side by side from the same moment: hiding at 0.6 s, removal at 0.7 s.
// Without removeOnClose_ the dialog stays attached and can be shown again.
void MuModalDialog::doCloseHide() {
  runAction(eng::Sequence::create(eng::DelayTime::create(kHideDelay), eng::Hide::create()));
  if (removeOnClose_) {
    runAction(
        eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create(true)));
  }
}

void MuModalDialog::doCloseAnimation(int type) {
  eng::Node* node = getContentNode();
  const float s = content_->getSavedScale();
  // Also drops an opening animation that has not finished, which would otherwise fight over the
  // scale.
  node->stopAllActions();
  if (type == kMuModalDialogAnimationEase) {
    content_->runActionFadeOut(0.2f, 0.3f, false, 0, false);
    node->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(0.5f),
                           eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f))),
        eng::Hide::create()));
  } else if (type == kMuModalDialogAnimationPop) {
    content_->runActionFadeOut(0.2f, 0.2f, false, 0, false);
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, s * 1.3f),
                                          eng::ScaleTo::create(0.2f, s * 0.1f),
                                          eng::Hide::create()));
  } else {
    node->setVisible(false);
  }
}

// The button tagged kTagBack wins over kTagClose. If the one found has no click callback, or
// neither exists, the dialog closes with its last show type.
void MuModalDialog::invokeOrClose() {
  const eng::Node* content = getContentNode();
  ZoBase* button = ZoBase::convertToZoBase(ZoUtils::findChildByTag(content, kTagBack));
  if (button == nullptr) {
    button = ZoBase::convertToZoBase(ZoUtils::findChildByTag(content, kTagClose));
  }
  if (button == nullptr || !button->getOnClick()) {
    close(kLastShowType);
    return;
  }
  // A button that has a callback but is disabled or hidden blocks the request: nothing runs and
  // the dialog stays open.
  if (button->isEnabled() && ZoUtils::isVisibleInParent(button->nodeInstance())) {
    const ZoBase::TouchCallback callback = button->getOnClick();  // the call may replace it
    // There is no touch behind this call, so button callbacks in a dialog must cope with a null
    // event.
    callback(button->nodeInstance(), nullptr);
  }
}
