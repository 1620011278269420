// ZoBase: identity, callbacks, capabilities, listeners, hit test, pressed look,
// enable and grey. The touch algorithms are in zo_base_touch.cpp, the node
// conveniences in zo_base_conveniences.cpp and zo_base_cloning.cpp.
#include "ui/zo_base.h"

#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_all_at_once.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/event/touch.h"
#include "eng/scene/node.h"
#include "ui/zo_node_tree.h"
#include "ui/zo_plain_nodes.h"

namespace {

eng::EventDispatcher& dispatcher() { return eng::EventDispatcher::getInstance(); }

// Framework children through onZo, plain ones through onPlain; nothing when the node
// cascades its opacity (the children then follow by themselves).
template <class OnZo, class OnPlain>
void forEachChildUnlessCascading(eng::Node* node, OnZo onZo, OnPlain onPlain) {
  if (node->isCascadeOpacityEnabled()) return;
  // The live child list is walked, so the two callbacks must not add or remove children of this
  // node. A framework child can carry the change further down itself; a plain child is handled
  // alone.
  for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
    if (ZoBase* zo = ZoBase::convertToZoBase(child.get())) {
      onZo(zo);
    } else {
      onPlain(child.get());
    }
  }
}

}  // namespace

ZoBase::ZoBase() = default;

// The connections end the listeners, the follow step and the pending touch ends.
ZoBase::~ZoBase() {
  // A node destroyed while it holds a touch must not keep every other node from claiming.
  resetVariable();
}

// --- identity ----------------------------------------------------------------------

ZoBase* ZoBase::convertToZoBase(eng::Node* node) { return dynamic_cast<ZoBase*>(node); }

ZoBase::InstanceType ZoBase::nodeZoInstanceType(eng::Node* node) {
  const ZoBase* zo = convertToZoBase(node);
  // A null node also gives kNotZo, because the conversion then returns null.
  return zo != nullptr ? zo->getZoInstanceType() : kNotZo;
}

// --- callbacks ----------------------------------------------------------------------

void ZoBase::setOnClick(TouchCallback callback) {
  onClick_ = std::move(callback);
  refreshClickAble();
}

void ZoBase::setOnDoubleClick(TouchCallback callback) {
  onDoubleClick_ = std::move(callback);
  refreshClickAble();
}

void ZoBase::setOnWillMoveTo(TouchTest callback) {
  onWillMoveTo_ = std::move(callback);
  refreshMoveAble();
}

void ZoBase::setOnMoving(TouchCallback callback) {
  onMoving_ = std::move(callback);
  refreshMoveAble();
}

void ZoBase::setOnMoveEnded(TouchCallback callback) {
  onMoveEnded_ = std::move(callback);
  refreshMoveAble();
}

// Clickability follows the callbacks: clearing one keeps it on while the other is set, and
// clearing both turns it off. A value given earlier to setClickAble is overwritten here.
void ZoBase::refreshClickAble() { setClickAble(onClick_ || onDoubleClick_); }

// Any one of the three move callbacks is enough to make the node movable, and removing the last
// one ends that.
void ZoBase::refreshMoveAble() { setMoveAble(onMoving_ || onWillMoveTo_ || onMoveEnded_); }

bool ZoBase::doEventTouchAble(eng::Node* node, ZoTouchEvent* event) {
  // Without a test callback the touch is allowed; a callback can only narrow this.
  return !onTouchAble_ || onTouchAble_(node, event);
}

void ZoBase::doEventClick(eng::Node* node, ZoTouchEvent* event) {
  if (onClick_) onClick_(node, event);
}

void ZoBase::doEventDblClick(eng::Node* node, ZoTouchEvent* event) {
  if (onDoubleClick_) onDoubleClick_(node, event);
}

bool ZoBase::doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event) {
  // As with the touch test, no callback means the move may go ahead.
  return !onWillMoveTo_ || onWillMoveTo_(node, event);
}

void ZoBase::doEventMoving(eng::Node* node, ZoTouchEvent* event) {
  if (onMoving_) onMoving_(node, event);
}

void ZoBase::doEventMoveEnded(eng::Node* node, ZoTouchEvent* event) {
  if (onMoveEnded_) onMoveEnded_(node, event);
}

void ZoBase::doEventSelected(eng::Node* node, bool selected) {
  if (onSelected_) onSelected_(node, selected);
}

void ZoBase::doEventTouchEnded(eng::Node* node, ZoTouchEvent* event) {
  if (onTouchEnded_) onTouchEnded_(node, event);
}

void ZoBase::doEventTouchCancelled(eng::Node* node, ZoTouchEvent* event) {
  if (onTouchCancelled_) onTouchCancelled_(node, event);
}

// --- lifecycle ------------------------------------------------------------------------

void ZoBase::doOnEnter() { autoAddTouchEventListener(); }

void ZoBase::doOnExit() {
  // With automatic registration off, the listeners and the touch state are left as they are on
  // exit, and whoever added the listeners has to remove them.
  if (!autoRegister_) return;
  // A node leaving in the middle of a touch gets no end of it: drop the pressed look now.
  if (touching_ && pressedLookApplies()) setEffect(selected_);
  // The reset follows the look change because the condition above still needs touching_. After the
  // listeners are removed, doOnEnter adds them again when the node comes back.
  resetVariable();
  removeTouchEventListener();
}

// --- capabilities ---------------------------------------------------------------------

void ZoBase::setClickAble(bool on) {
  clickAble_ = on;
  // Switching on adds a missing listener at once only on a running node; otherwise doOnEnter does
  // it later. Switching off just clears the flag: a listener already registered stays, so touch
  // handling has to look at the flag.
  if (on) addListenerIfRunning();
}

void ZoBase::setMoveAble(bool on) {
  moveAble_ = on;
  if (on) addListenerIfRunning();
}

void ZoBase::setZoomAble(bool on) {
  zoomAble_ = on;
  if (on) addListenerIfRunning();
}

void ZoBase::setRotateAble(bool on) {
  rotateAble_ = on;
  if (on) addListenerIfRunning();
}

void ZoBase::addListenerIfRunning() {
  if (nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void ZoBase::setTouchSwallowsTouches(bool swallow) {
  touchSwallowsTouches_ = swallow;
  // Only the one-by-one listener has this setting. Before it exists the flag is just stored, and
  // addSingleTouchListener hands it over.
  if (singleListener_) singleListener_->setSwallowTouches(swallow);
}

void ZoBase::setTouchPriority(int priority) {
  // The value is kept for listeners made later, while those already registered are moved to the
  // new priority in place, without being removed and added again.
  touchPriority_ = priority;
  if (singleListener_) applyTouchPriority(singleListener_.get());
  if (multiListener_) applyTouchPriority(multiListener_.get());
}

void ZoBase::applyTouchPriority(eng::EventListener* listener) {
  // Zero stands for scene graph order, tied to this node; any other value is a fixed priority.
  // registerListener makes the same choice for new listeners, so the two must stay in step.
  if (touchPriority_ != 0) {
    dispatcher().setPriority(listener, touchPriority_);
  } else {
    dispatcher().setSceneGraphPriority(listener, nodeInstance());
  }
}

// --- listeners ------------------------------------------------------------------------

void ZoBase::autoAddTouchEventListener() {
  // One listener serves click and move, the other zoom and rotate. A node with only a click
  // callback therefore gets the single-touch listener alone.
  if (autoRegister_) addTouchEventListener(clickAble_ || moveAble_, zoomAble_ || rotateAble_);
}

void ZoBase::addTouchEventListener(bool single, bool multi) {
  // An existing listener is kept, so calling this on every enter and every capability change does
  // not register twice.
  if (single && !singleListener_) addSingleTouchListener();
  if (multi && !multiListener_) addMultiTouchListener();
}

void ZoBase::addSingleTouchListener() {
  auto* listener = eng::EventListenerTouchOneByOne::create();
  if (listener == nullptr) return;
  listener->setSwallowTouches(touchSwallowsTouches_);
  // The callbacks hold a bare this, so the registration must not outlive the node; the connection
  // kept below ends it. Going through the member functions lets a subclass override the touch
  // handling.
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
  listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
  listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchCancelled(t, e); };
  // The member keeps a reference to the listener, so later changes of swallowing and priority can
  // reach it.
  singleListener_ = listener;
  singleRegistration_ = registerListener(listener);
}

void ZoBase::addMultiTouchListener() {
  auto* listener = eng::EventListenerTouchAllAtOnce::create();
  if (listener == nullptr) return;
  using Touches = std::vector<eng::Touch*>;
  listener->onTouchesBegan = [this](const Touches& t, eng::Event* e) { touchesBegan(t, e); };
  listener->onTouchesMoved = [this](const Touches& t, eng::Event* e) { touchesMoved(t, e); };
  listener->onTouchesEnded = [this](const Touches& t, eng::Event* e) { touchesEnded(t, e); };
  listener->onTouchesCancelled = [this](const Touches& t, eng::Event* e) {
    touchesCancelled(t, e);
  };
  // Kept like the single-touch listener, but with no swallow setting, so setTouchSwallowsTouches
  // does not affect multi-touch.
  multiListener_ = listener;
  multiRegistration_ = registerListener(listener);
}

eng::Connection ZoBase::registerListener(eng::EventListener* listener) {
  if (touchPriority_ != 0) {
    return dispatcher().connectEventListenerWithFixedPriority(listener, touchPriority_);
  }
  return dispatcher().connectEventListenerWithSceneGraphPriority(listener, nodeInstance());
}

void ZoBase::removeTouchEventListener() {
  // The registrations end before the references are dropped. Clearing the pointers matters too:
  // addTouchEventListener takes a set pointer as already registered and would add nothing on the
  // next enter.
  singleRegistration_.disconnect();
  multiRegistration_.disconnect();
  singleListener_.reset();
  multiListener_.reset();
}

void ZoBase::setAutoRegisterTouchEventListener(bool on, bool recursive) {
  // Only the flag changes; listeners are neither added nor removed here. The new value counts from
  // the next enter, exit or capability change.
  autoRegister_ = on;
  if (!recursive) return;
  // The walk itself covers the deeper levels, so the inner call does not ask for recursion.
  zo_tree::forEachZoDescendant(nodeInstance(),
                               [on](ZoBase* zo) { zo->setAutoRegisterTouchEventListener(on); });
}

eng::EventListenerTouchOneByOne* ZoBase::getSingleTouchListener() const {
  return singleListener_.get();
}

eng::EventListenerTouchAllAtOnce* ZoBase::getMultiTouchListener() const {
  return multiListener_.get();
}

// --- hit test -------------------------------------------------------------------------

bool ZoBase::containsTouchLocation(eng::Touch* touch) {
  const eng::Node& node = *nodeInstance();
  if (!customizeTouchRectEnabled_) {
    // Without a custom rectangle the touch is brought into the node's own space, so the node's
    // position, scale and rotation are accounted for.
    return getContentRectInNode().containsPoint(eng::convertTouchToNodeSpace(node, *touch));
  }
  // A custom rectangle replaces the content rectangle entirely. When it is not in node space it is
  // compared with the touch location as it stands and does not move with the node.
  const eng::Vec2 point =
      customizeTouchRectInNode_ ? eng::convertTouchToNodeSpace(node, *touch) : touch->getLocation();
  return customizeTouchRect_.containsPoint(point);
}

void ZoBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNode) {
  customizeTouchRect_ = rect;
  customizeTouchRectInNode_ = inNode;
  customizeTouchRectEnabled_ = true;
}

// --- pressed look and selection ---------------------------------------------------------

bool ZoBase::pressedLookApplies() const {
  // It is the presence of a suffix that counts, not its text: an empty string still turns on the
  // texture swap, and only nullopt turns it off.
  const bool swapsTexture = selectedSpriteSuffix_.has_value();
  // The look needs a capability and something to show for it. A clickable node with clickEffect_
  // off but a suffix set still qualifies, while a node that is neither clickable nor movable does
  // not.
  return (clickAble_ && (clickEffect_ || swapsTexture)) ||
         (moveAble_ && (moveEffect_ || swapsTexture));
}

void ZoBase::setEffect(bool on) {
  // Texture, colour and opacity are independent, and one call may change all three. Switching off
  // sets white and 255, not the values the node had before the press.
  if (selectedSpriteSuffix_) {
    if (on) {
      loadSpriteTextureAddSuffix(*selectedSpriteSuffix_, selectedFileName_, selectedAsync_);
    } else {
      loadSpriteTextureRemoveSuffix(*selectedSpriteSuffix_, selectedAsync_);
    }
  }
  if (effectColorEnabled_) setColorAndChildren(on ? effectColor_ : eng::Color3B::WHITE);
  if (effectOpacityEnabled_) setOpacityAndChildren(on ? effectOpacity_ : 255);
}

void ZoBase::setIsSelected(bool selected) {
  selected_ = selected;
  // The look is changed before the callback runs, so a handler sees the finished state and may
  // alter it. There is no test for an unchanged value: selecting twice calls the handler twice.
  setEffect(selected);
  doEventSelected(nodeInstance(), selected);
}

void ZoBase::setSelectedSpriteSuffix(std::optional<std::string> suffix, const std::string& fileName,
                                     bool async) {
  // Nothing is loaded here; the names are used the next time setEffect runs.
  selectedSpriteSuffix_ = std::move(suffix);
  selectedFileName_ = fileName;
  selectedAsync_ = async;
}

void ZoBase::setDisabledSpriteSuffix(std::optional<std::string> suffix,
                                     const std::string& fileName) {
  disabledSpriteSuffix_ = std::move(suffix);
  disabledFileName_ = fileName;
}

void ZoBase::defaultClickMoveEffect() {
  clickEffect_ = moveEffect_ = true;
  effectColor_ = eng::Color3B::GRAY;
  // The pressed look is grey at 180 of 255, about 71 % opaque. Both enable flags are needed, since
  // setEffect skips a colour or opacity whose flag is off.
  effectOpacity_ = 180;
  effectColorEnabled_ = effectOpacityEnabled_ = true;
}

void ZoBase::noClickMoveEffect() {
  // This changes the settings only. A look already applied stays on the node, and a suffix set
  // earlier still swaps the texture.
  clickEffect_ = moveEffect_ = false;
  effectColor_ = eng::Color3B::WHITE;
  effectOpacity_ = 255;
  effectColorEnabled_ = effectOpacityEnabled_ = false;
}

// --- enable, grey, opacity and colour -----------------------------------------------------

void ZoBase::setEnabled(bool enabled, bool recursive) {
  enabled_ = enabled;
  if (!recursive) return;
  // The walk stops at the nearest framework nodes and each of them carries the change on by
  // recursion, so every level passes through its own setEnabled.
  zo_tree::forEachNearestZoDescendant(nodeInstance(),
                                      [enabled](ZoBase* zo) { zo->setEnabled(enabled, true); });
}

void ZoBase::setGrayEnabled(bool gray, bool recursive) {
  // The program is switched only on a real change, but the children are visited even when this
  // node already matches, so a child added later is brought into line by repeating the call.
  if (gray != grayEnabled_) {
    grayEnabled_ = gray;
    applyGrayProgram(gray);
  }
  if (!recursive) return;
  for (const eng::RefPtr<eng::Node>& child : nodeInstance()->getChildren()) {
    if (ZoBase* zo = convertToZoBase(child.get())) {
      zo->setGrayEnabled(gray, true);
    } else {
      // A plain node keeps no grey flag of its own here, so it is handed the wanted state each
      // time.
      zo_plain::setGrey(*child, gray);
    }
  }
}

void ZoBase::setOpacityAndChildren(std::uint8_t opacity) {
  nodeInstance()->setOpacity(opacity);
  // When opacity cascades, the children are left alone; setting them as well would fade them
  // twice, for example 180 on both levels would show as about 127.
  forEachChildUnlessCascading(
      nodeInstance(), [opacity](ZoBase* zo) { zo->setOpacityAndChildren(opacity); },
      [opacity](eng::Node* plain) { plain->setOpacity(opacity); });
}

// The colour reaches the children when the node does not cascade opacity: the pressed
// look tints and fades the same set of nodes.
void ZoBase::setColorAndChildren(const eng::Color3B& color) {
  // The node's own colour is set in either case; only the step down to the children depends on the
  // cascade flag.
  nodeInstance()->setColor(color);
  forEachChildUnlessCascading(
      nodeInstance(), [&color](ZoBase* zo) { zo->setColorAndChildren(color); },
      [&color](eng::Node* plain) { plain->setColor(color); });
}
