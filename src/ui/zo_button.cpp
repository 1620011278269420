/*
 * Plays idle, click and squash animations on an image button and manages its optional title label.
 * Animations are scale or move actions with tags, so starting one can stop another; their scale
 * steps are factors of the scale saved when the button enters the scene. Touch events arrive
 * through the overridden doEvent methods, which start or end an animation and then pass most
 * events on to ZoBase. The title is created on first need, and titleFont_ records its font so that
 * the label can be rebuilt with another face or size.
 */
#include "ui/zo_button.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "bridge/zo_utils.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/io/file_utils.h"
#include "eng/scene/label.h"
#include "eng/text/font_cache.h"

namespace {

// One scale-to step, as factors of the saved scale.
struct ScaleStep {
  float duration;
  float x;
  float y;
};

// The targets are absolute, s times the factor: with a saved scale of 2, the step 1.2 scales to
// 2.4. An animation started halfway through another therefore still ends at the right size.
std::vector<eng::FiniteTimeAction*> scaleSteps(std::initializer_list<ScaleStep> steps, float s) {
  std::vector<eng::FiniteTimeAction*> actions;
  for (const ScaleStep& step : steps) {
    actions.push_back(eng::ScaleTo::create(step.duration, s * step.x, s * step.y));
  }
  return actions;
}

// The bounce of a click and of the pulse idle animation: 1.2, 1.15, 1.1, each back to 1.
const std::initializer_list<ScaleStep> kBounce = {{0.1f, 1.2f, 1.2f},   {0.1f, 1.0f, 1.0f},
                                                  {0.1f, 1.15f, 1.15f}, {0.1f, 1.0f, 1.0f},
                                                  {0.1f, 1.1f, 1.1f},   {0.1f, 1.0f, 1.0f}};
// Has no step back to 1: the button stays flat while pressed, until a wobble or
// settlePressAnimations restores it.
const std::initializer_list<ScaleStep> kSquash = {{0.1f, 1.1f, 0.8f}};
const std::initializer_list<ScaleStep> kLeaveWobble = {{0.1f, 1.2f, 1.2f},   {0.1f, 1.0f, 1.0f},
                                                       {0.1f, 1.12f, 1.12f}, {0.1f, 1.0f, 1.0f},
                                                       {0.1f, 1.05f, 1.05f}, {0.1f, 1.0f, 1.0f}};
const std::initializer_list<ScaleStep> kReleaseWobble = {{0.07f, 1.2f, 1.2f},   {0.1f, 1.0f, 1.0f},
                                                         {0.08f, 1.1f, 1.1f},   {0.1f, 1.0f, 1.0f},
                                                         {0.09f, 1.05f, 1.05f}, {0.1f, 1.0f, 1.0f}};

eng::Sequence* sequenceOf(const std::vector<eng::FiniteTimeAction*>& actions) {
  return eng::Sequence::create(actions);
}

}  // namespace

ZoButton* ZoButton::create() { return eng::createAutoreleased<ZoButton>(); }

ZoButton* ZoButton::create(const std::string& file) {
  return createWith<ZoButton>([&](ZoButton& button) { return button.initWithFile(file, true); });
}

ZoButton::ZoButton()
    : clickAniType_(s_defaultClickAniType),
      normalAniType_(s_defaultNormalAniType),
      clickSoundName_(s_defaultClickSoundName) {
  keepContentSize(true);
}

// --- animations ------------------------------------------------------------------------------

ZoButton* ZoButton::setClickAniType(int type) {
  clickAniType_ = type;
  // The squash follows the finger through doEventWillMoveTo, which touchMoved reaches only for a
  // node that can be moved. A button not yet running gets this in onEnterTransitionDidFinish.
  if (type == kClickSquash && isRunning()) setMoveAble(true);
  return this;
}

ZoButton* ZoButton::setNormalAniType(int type) {
  normalAniType_ = type;
  // Before the button runs, the type is only stored; entering the scene starts the animation.
  if (isRunning()) playNormalAni();
  return this;
}

void ZoButton::runTagged(eng::Action* action, int tag) {
  action->setTag(tag);
  runAction(action);
}

void ZoButton::playNormalAni() {
  // Stopped before the type is looked at, so switching to a type without an animation ends the old
  // one. The scale is not reset in that case.
  stopActionByTag(kTagIdle);
  const float s = getSavedScale();
  eng::ActionInterval* cycle = nullptr;
  switch (normalAniType_) {
    case kNormalPulse: {
      // A rest of 5 seconds before a bounce of six 0.1-second steps makes a cycle of 5.6 seconds.
      std::vector<eng::FiniteTimeAction*> actions{eng::DelayTime::create(5.0f)};
      for (eng::FiniteTimeAction* step : scaleSteps(kBounce, s)) actions.push_back(step);
      cycle = sequenceOf(actions);
      break;
    }
    case kNormalBreathe:
      cycle = sequenceOf(scaleSteps({{1.0f, 0.8f, 0.8f}, {1.0f, 1.0f, 1.0f}}, s));
      break;
    case kNormalSway:
      // Narrows one axis while the other returns to full size, one second each way.
      cycle = sequenceOf(scaleSteps({{1.0f, 0.95f, 1.0f}, {1.0f, 1.0f, 0.95f}}, s));
      break;
    default:
      return;
  }
  runTagged(eng::RepeatForever::create(cycle), kTagIdle);
}

bool ZoButton::playClickAniScale() {
  // A bounce still running is left alone, and false tells doEventClick to drop the click.
  if (getActionByTag(kTagClickBounce) != nullptr) return false;
  stopActionByTag(kTagIdle);
  stopActionByTag(kTagJump);
  std::vector<eng::FiniteTimeAction*> actions = scaleSteps(kBounce, getSavedScale());
  // The idle animation was stopped above because both drive the scale, so it is started again once
  // the bounce is done.
  actions.push_back(eng::CallFunc::create([this] { playNormalAni(); }));
  runTagged(sequenceOf(actions), kTagClickBounce);
  return true;
}

void ZoButton::playJumpAni() {
  stopActionByTag(kTagIdle);
  const eng::Vec2 up(0, 5);
  const eng::Vec2 down(0, -5);
  // The four moves add up to zero: from y 0 to 5, 0, -5 and back to 0. Three hops of 1.2 seconds
  // and the pause give a cycle of 6.6 seconds.
  eng::Sequence* hop =
      eng::Sequence::create(eng::MoveBy::create(0.3f, up), eng::MoveBy::create(0.3f, down),
                            eng::MoveBy::create(0.3f, down), eng::MoveBy::create(0.3f, up));
  runTagged(eng::RepeatForever::create(
                eng::Sequence::create(eng::Repeat::create(hop, 3), eng::DelayTime::create(3.0f))),
            kTagJump);
}

void ZoButton::playSquash() {
  stopActionByTag(kTagWobble);
  // Records the pressed look, so that moves inside the button do not restart the squash and the
  // release knows whether there is something to undo.
  squashed_ = true;
  runTagged(sequenceOf(scaleSteps(kSquash, getSavedScale())), kTagSquash);
}

void ZoButton::playLeaveWobble() {
  stopActionByTag(kTagWobble);
  squashed_ = false;
  runTagged(sequenceOf(scaleSteps(kLeaveWobble, getSavedScale())), kTagWobble);
}

// --- touch reactions ----------------------------------------------------------------------------

void ZoButton::doEventClick(eng::Node* node, ZoTouchEvent* event) {
  // While a bounce is playing, the click ends here without a sound or a handler call, which keeps
  // fast repeated taps from triggering twice.
  if (clickAniType_ == kClickBounce && !playClickAniScale()) return;
  if (!clickSoundName_.empty()) ZoUtils::playEffect(clickSoundName_, false, 1.0f);
  ZoBase::doEventClick(node, event);
}

bool ZoButton::doEventTouchAble(eng::Node* node, ZoTouchEvent* event) {
  const bool accepted = ZoBase::doEventTouchAble(node, event);
  // Only a touch the button takes squashes it.
  if (accepted && !isEndedByCode() && clickAniType_ == kClickSquash) {
    // The idle cycle also drives the scale and would work against the squash.
    stopActionByTag(kTagIdle);
    playSquash();
  }
  return accepted;
}

// For the squash type, a drag only switches the look as the finger crosses the edge. The base
// version still runs for its handler, but its answer is dropped. Returning false makes dragStep
// stop before it moves the node or sends a moving event.
bool ZoButton::doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event) {
  if (clickAniType_ != kClickSquash) return ZoBase::doEventWillMoveTo(node, event);
  const bool inside = event->touch != nullptr && containsTouchLocation(event->touch);
  if (inside && !squashed_) {
    playSquash();
  } else if (!inside && squashed_) {
    playLeaveWobble();
  }
  (void)ZoBase::doEventWillMoveTo(node, event);
  return false;  // the finger moves the animation, never the button
}

void ZoButton::doEventTouchEnded(eng::Node* node, ZoTouchEvent* event) {
  // If the finger left before lifting, squashed_ is already false and the leave wobble is left to
  // play.
  if (clickAniType_ == kClickSquash && squashed_) {
    stopActionByTag(kTagWobble);
    squashed_ = false;
    std::vector<eng::FiniteTimeAction*> actions = scaleSteps(kReleaseWobble, getSavedScale());
    actions.push_back(eng::CallFunc::create([this] { playNormalAni(); }));
    runTagged(sequenceOf(actions), kTagWobble);
  }
  ZoBase::doEventTouchEnded(node, event);
}

void ZoButton::doOnExit() {
  // Runs before the base class handles the exit, while the press actions can still be found by
  // their tags.
  settlePressAnimations();
  ZoSpriteImageView::doOnExit();
}

void ZoButton::settlePressAnimations() {
  // Gathers whether a press animation has altered the scale: either the button is squashed now, or
  // one of the three actions is still running. If neither holds, the scale is not touched.
  bool pressed = squashed_;
  for (const int tag : {kTagClickBounce, kTagSquash, kTagWobble}) {
    if (getActionByTag(tag) == nullptr) continue;
    stopActionByTag(tag);
    pressed = true;
  }
  squashed_ = false;
  if (pressed) setScale(getSavedScaleX(), getSavedScaleY());
}

void ZoButton::onEnterTransitionDidFinish() {
  ZoSpriteImageView::onEnterTransitionDidFinish();
  // Must come before playNormalAni, which scales relative to the saved value. It runs again on
  // each entry, which is why settlePressAnimations restores the scale on exit; otherwise a
  // flattened size would be saved as the normal one.
  saveCurrentScale();
  playNormalAni();
  if (clickAniType_ == kClickSquash) setMoveAble(true);
}

ZoBase* ZoButton::clone(bool withTouch, bool withChildren) {
  auto* copy = cloneAs<ZoButton>(withTouch, withChildren);
  if (copy == nullptr) return nullptr;
  // On a copy that is not running, these setters just store the types, and its animations start
  // when it enters a scene.
  copy->setClickAniType(clickAniType_)->setNormalAniType(normalAniType_);
  copy->setClickSoundName(clickSoundName_);
  if (titleControl_ != nullptr) copyTitleInto(*copy);
  return copy;
}

// --- title ---------------------------------------------------------------------------------------

void ZoButton::addTitleLabel(eng::Label* label) {
  titleControl_ = label;
  // Anchored by its middle at half the content size: a button of 200 by 80 puts the title at (100,
  // 40).
  label->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
  label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  getProtectedNode()->addChild(label, 1);
}

void ZoButton::copyTitleInto(ZoButton& copy) const {
  // Makes sure the copy has a label to fill; without one there is nothing to copy into.
  copy.checkLabelControl();
  if (copy.titleControl_ == nullptr) return;
  // Font and text are set before applyTitleFont, which rebuilds the label from exactly these two.
  // Colours, visibility and position follow the rebuild.
  copy.titleFont_ = titleFont_;
  copy.titleControl_->setString(titleControl_->getString());
  copy.applyTitleFont();
  copy.titleControl_->setTextColor(titleControl_->getTextColor());
  copy.titleControl_->setColor(titleControl_->getColor());
  copy.titleControl_->setVisible(titleControl_->isVisible());
  copy.titleControl_->setPosition(titleControl_->getPosition());
}

void ZoButton::checkLabelControl() {
  // Creates the label once and keeps it. It starts empty and hidden, so a font or colour can be
  // set before any text is given.
  if (titleControl_ != nullptr) return;
  titleFont_ = {"", "", kDefaultTitleFontSize};
  eng::Label* label = eng::Label::createWithSystemFont("", "", kDefaultTitleFontSize);
  if (label == nullptr) return;  // no font installed at all; the font cache has logged
  label->setVisible(false);
  addTitleLabel(label);
}

void ZoButton::setTitle(const std::string& text) {
  checkLabelControl();
  if (titleControl_ == nullptr) return;
  titleControl_->setString(text);
  // An empty text hides the label, and a later non-empty one shows it again.
  titleControl_->setVisible(!text.empty());
}

void ZoButton::setTitle(const std::string& text, const std::string& fontFile, float fontSize,
                        const eng::Color3B& color) {
  // This overload creates the first title only. With a label in place, the call changes nothing,
  // not even the text.
  if (titleControl_ != nullptr) return;
  eng::Label* label = eng::Label::createWithTTF(text, fontFile, fontSize);
  if (label == nullptr) return;
  // Recorded after the label was created, so a failed load leaves the previous record in place.
  titleFont_ = {fontFile, "", fontSize};
  label->setTextColor(eng::Color4B(color, 255));
  addTitleLabel(label);
}

void ZoButton::setTitleSystemFont(const std::string& text, const std::string& fontName,
                                  float fontSize, const eng::Color3B& color) {
  if (titleControl_ != nullptr) return;
  eng::Label* label = eng::Label::createWithSystemFont(text, fontName, fontSize);
  if (label == nullptr) return;
  // The empty file name marks a system font, which applyTitleFont looks for.
  titleFont_ = {"", fontName, fontSize};
  label->setTextColor(eng::Color4B(color, 255));
  addTitleLabel(label);
}

void ZoButton::applyTitleFont() {
  eng::FontCache& fonts = eng::FontCache::getInstance();
  eng::TrueTypeFont* font = nullptr;
  if (titleFont_.file.empty()) {
    font = fonts.systemFont(titleFont_.family, titleFont_.size);
  } else {
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(titleFont_.file);
    // A name that cannot be resolved to a path is passed on as given.
    font = fonts.trueTypeFont(path.empty() ? titleFont_.file : path, titleFont_.size);
  }
  // The label is initialised anew, so its size limits, alignment and line height are read back
  // first and handed in again; otherwise a font change would lose them.
  eng::TextLayoutOptions options;
  options.dimensions = titleControl_->getDimensions();
  options.hAlignment = titleControl_->getHorizontalAlignment();
  options.vAlignment = titleControl_->getVerticalAlignment();
  options.lineHeight = titleControl_->getLineHeight();
  (void)titleControl_->init(titleControl_->getString(), font, options);
}

void ZoButton::setTitleFont(const std::string& fontFile) {
  checkLabelControl();
  if (titleControl_ == nullptr) return;
  titleFont_.file = fontFile;
  // Sizes are cut to whole numbers for font files, so a system title of 24.5 becomes 24 when it
  // changes to a file.
  titleFont_.size = std::trunc(titleFont_.size);
  applyTitleFont();
}

void ZoButton::setTitleColor(const eng::Color3B& color) {
  checkLabelControl();
  // Sets the node colour, which is separate from the text colour given at creation; copyTitleInto
  // copies both for that reason.
  if (titleControl_ != nullptr) titleControl_->setColor(color);
}

void ZoButton::setTitleFontSize(float size) {
  checkLabelControl();
  if (titleControl_ == nullptr) return;
  // 18.5 stays 18.5 for a system font and becomes 18 for a font file.
  titleFont_.size = titleFont_.file.empty() ? size : std::trunc(size);
  applyTitleFont();
}
