#pragma once
// ZoBase: the touch behaviour every interactive node carries — claiming a
// touch, click and double click, dragging, pinch zoom and twist, the pressed
// look and selection — plus the node conveniences (saved properties, geometry
// between nodes, caller data, following, action short-hands, cloning).
//
// A mixin: each node kind derives from its engine node and then from ZoBase
// (through ZoNodeKind<EngineNode>, zo_node_kind.h: ZoSprite, ZoLayer), which
// supplies nodeInstance() so the behaviour reaches its node. Node kinds also
// supply the texture and content-rectangle operations below. The destructor
// never calls nodeInstance(): the node part outlives it. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/connection.h"
#include "eng/base/connections.h"
#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/vec2.h"
#include "ui/zo_touch_event.h"

namespace eng {
class Action;
class Event;
class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Node;
class Ref;
class Touch;
}  // namespace eng

class ZoBase {
 public:
  // Node kinds, as nodeZoInstanceType reports them.
  enum InstanceType { kNotZo = 0, kSprite = 1, kLayer = 2, kSkeleton = 3, kSprite3D = 4 };
  using TouchCallback = std::function<void(eng::Node*, ZoTouchEvent*)>;
  using TouchTest = std::function<bool(eng::Node*, ZoTouchEvent*)>;
  using SelectedCallback = std::function<void(eng::Node*, bool)>;

  ZoBase();
  virtual ~ZoBase();
  ZoBase(const ZoBase&) = delete;
  ZoBase& operator=(const ZoBase&) = delete;

  // --- identity ----------------------------------------------------------------
  // The node this behaviour belongs to.
  [[nodiscard]] virtual eng::Node* nodeInstance() const = 0;
  [[nodiscard]] virtual InstanceType getZoInstanceType() const = 0;
  // The ZoBase of a node; null for a plain node or null.
  [[nodiscard]] static ZoBase* convertToZoBase(eng::Node* node);
  [[nodiscard]] static InstanceType nodeZoInstanceType(eng::Node* node);
  // The id of the touch most recently claimed by any framework node, -1 for none.
  [[nodiscard]] static int getGlobalMovingTouchId() { return s_globalMovingTouchId; }

  // --- callbacks (an empty callable clears) --------------------------------------
  void setOnTouchAble(TouchTest callback) { onTouchAble_ = std::move(callback); }
  void setOnClick(TouchCallback callback);
  [[nodiscard]] const TouchCallback& getOnClick() const { return onClick_; }
  void setOnDoubleClick(TouchCallback callback);
  void setOnWillMoveTo(TouchTest callback);
  void setOnMoving(TouchCallback callback);
  void setOnMoveEnded(TouchCallback callback);
  void setOnSelected(SelectedCallback callback) { onSelected_ = std::move(callback); }
  void setOnTouchEnded(TouchCallback callback) { onTouchEnded_ = std::move(callback); }
  void setOnTouchCancelled(TouchCallback callback) { onTouchCancelled_ = std::move(callback); }
  // Node kinds override these to add their own reactions; the base calls the callable.
  virtual bool doEventTouchAble(eng::Node* node, ZoTouchEvent* event);  // true when unset
  virtual void doEventClick(eng::Node* node, ZoTouchEvent* event);
  virtual void doEventDblClick(eng::Node* node, ZoTouchEvent* event);
  virtual bool doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event);  // true when unset
  virtual void doEventMoving(eng::Node* node, ZoTouchEvent* event);
  virtual void doEventMoveEnded(eng::Node* node, ZoTouchEvent* event);
  virtual void doEventSelected(eng::Node* node, bool selected);
  virtual void doEventTouchEnded(eng::Node* node, ZoTouchEvent* event);
  virtual void doEventTouchCancelled(eng::Node* node, ZoTouchEvent* event);

  // --- lifecycle: node kinds call these from onEnter (first) and onExit (first) ------
  virtual void doOnEnter();
  virtual void doOnExit();

  // --- capabilities (turning one on for a running node adds the missing listener) -----
  [[nodiscard]] bool isClickAble() const { return clickAble_; }
  void setClickAble(bool on);
  [[nodiscard]] bool isMoveAble() const { return moveAble_; }
  void setMoveAble(bool on);
  [[nodiscard]] bool isZoomAble() const { return zoomAble_; }
  void setZoomAble(bool on);
  [[nodiscard]] bool isRotateAble() const { return rotateAble_; }
  void setRotateAble(bool on);
  [[nodiscard]] bool isTouchSwallowsTouches() const { return touchSwallowsTouches_; }
  // Both reach listeners already registered; touches held go on.
  void setTouchSwallowsTouches(bool swallow);
  [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
  // 0 registers by scene-graph order, any other value by that fixed priority.
  void setTouchPriority(int priority);
  // Drag adds each finger step (true) or places the node at start + total offset (false).
  void setRelativeMove(bool relative) { relativeMove_ = relative; }
  [[nodiscard]] bool isRelativeMove() const { return relativeMove_; }
  void setInvisibleTouchAble(bool on) { invisibleTouchAble_ = on; }
  [[nodiscard]] bool isInvisibleTouchAble() const { return invisibleTouchAble_; }

  // --- listeners -------------------------------------------------------------------
  virtual void autoAddTouchEventListener();
  virtual void addTouchEventListener(bool single, bool multi);
  virtual void removeTouchEventListener();
  void setAutoRegisterTouchEventListener(bool on, bool recursive = false);
  [[nodiscard]] bool isAutoRegisterTouchEventListener() const { return autoRegister_; }
  [[nodiscard]] eng::EventListenerTouchOneByOne* getSingleTouchListener() const;
  [[nodiscard]] eng::EventListenerTouchAllAtOnce* getMultiTouchListener() const;

  // --- hit test ----------------------------------------------------------------------
  [[nodiscard]] virtual bool containsTouchLocation(eng::Touch* touch);
  // The rectangle is in the node's own space (inNode) or in scene coordinates.
  void setCustomizeTouchRect(const eng::Rect& rect, bool inNode);
  [[nodiscard]] const eng::Rect& getCustomizeTouchRect() const { return customizeTouchRect_; }
  [[nodiscard]] bool isCustomizeTouchRectEnabled() const { return customizeTouchRectEnabled_; }
  [[nodiscard]] bool isCustomizeTouchRectInNode() const { return customizeTouchRectInNode_; }
  void cancelCustomizeTouchRect() { customizeTouchRectEnabled_ = false; }

  // --- touch entry points (the listeners call them) and control ------------------------
  virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
  virtual void touchMoved(eng::Touch* touch, eng::Event* event);
  virtual void touchEnded(eng::Touch* touch, eng::Event* event);
  virtual void touchCancelled(eng::Touch* touch, eng::Event* event);
  virtual void touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void touchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);
  // Finishes the touch one frame later with the whole ended sequence; until the next touch
  // begins, the engine's events of that finger are ignored.
  void endThisTouch(eng::Touch* touch);
  // Drops the touch at once without any callback.
  void cancelThisTouch(eng::Touch* touch);
  void resetVariable();
  [[nodiscard]] bool isTouching() const { return touching_; }
  [[nodiscard]] bool isMultiTouching() const { return multiTouching_; }
  [[nodiscard]] bool isEndedByCode() const { return endedByCode_; }
  [[nodiscard]] int getOwnTouchId() const { return ownTouchId_; }
  [[nodiscard]] bool isClick() const { return click_; }
  void setIsClick(bool click) { click_ = click; }

  // --- pressed look and selection --------------------------------------------------------
  void setEffect(bool on);
  // A selected node keeps the pressed look after every touch.
  void setIsSelected(bool selected);
  [[nodiscard]] bool isSelected() const { return selected_; }
  // A suffix ("_s") names the pressed texture after the present file; "|" names fileName
  // itself; none swaps no texture.
  void setSelectedSpriteSuffix(std::optional<std::string> suffix, const std::string& fileName,
                               bool async);
  void setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix("|", file, false); }
  void setDisabledSpriteSuffix(std::optional<std::string> suffix, const std::string& fileName);
  void setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix("|", file); }
  void setNormalFileName(const std::string& file) { normalFileName_ = file; }
  [[nodiscard]] const std::optional<std::string>& getSelectedSpriteSuffix() const {
    return selectedSpriteSuffix_;
  }
  [[nodiscard]] const std::string& getSelectedFileName() const { return selectedFileName_; }
  [[nodiscard]] const std::optional<std::string>& getDisabledSpriteSuffix() const {
    return disabledSpriteSuffix_;
  }
  [[nodiscard]] const std::string& getDisabledFileName() const { return disabledFileName_; }
  [[nodiscard]] const std::string& getNormalFileName() const { return normalFileName_; }
  // Grey tint at opacity 180 while pressed or dragged.
  void defaultClickMoveEffect();
  // No pressed look at all.
  void noClickMoveEffect();

  [[nodiscard]] virtual std::int64_t getDoubleClickSpeed() const { return doubleClickSpeed_; }
  virtual void setDoubleClickSpeed(std::int64_t millis) { doubleClickSpeed_ = millis; }
  [[nodiscard]] virtual bool getClickEffect() const { return clickEffect_; }
  virtual void setClickEffect(bool on) { clickEffect_ = on; }
  [[nodiscard]] virtual bool getHorizontalMove() const { return horizontalMove_; }
  virtual void setHorizontalMove(bool on) { horizontalMove_ = on; }
  [[nodiscard]] virtual bool getVerticalMove() const { return verticalMove_; }
  virtual void setVerticalMove(bool on) { verticalMove_ = on; }
  [[nodiscard]] virtual bool getMoveEffect() const { return moveEffect_; }
  virtual void setMoveEffect(bool on) { moveEffect_ = on; }
  // Bounds of the node position while dragging; zero width and height = unbounded.
  [[nodiscard]] virtual const eng::Rect& getMoveAbleRect() const { return moveAbleRect_; }
  virtual void setMoveAbleRect(const eng::Rect& rect) { moveAbleRect_ = rect; }
  [[nodiscard]] virtual float getZoomMinScale() const { return zoomMinScale_; }
  virtual void setZoomMinScale(float scale) { zoomMinScale_ = scale; }
  [[nodiscard]] virtual float getZoomMaxScale() const { return zoomMaxScale_; }
  virtual void setZoomMaxScale(float scale) { zoomMaxScale_ = scale; }
  [[nodiscard]] virtual bool getEffectOpacityEnabled() const { return effectOpacityEnabled_; }
  virtual void setEffectOpacityEnabled(bool on) { effectOpacityEnabled_ = on; }
  [[nodiscard]] virtual std::uint8_t getEffectOpacity() const { return effectOpacity_; }
  virtual void setEffectOpacity(std::uint8_t opacity) { effectOpacity_ = opacity; }
  [[nodiscard]] virtual bool getEffectColorEnabled() const { return effectColorEnabled_; }
  virtual void setEffectColorEnabled(bool on) { effectColorEnabled_ = on; }
  [[nodiscard]] virtual const eng::Color3B& getEffectColor() const { return effectColor_; }
  virtual void setEffectColor(const eng::Color3B& color) { effectColor_ = color; }
  // While any framework node holds a touch, this node accepts only that same touch.
  [[nodiscard]] virtual bool getTouchOneNodeOnce() const { return touchOneNodeOnce_; }
  virtual void setTouchOneNodeOnce(bool on) { touchOneNodeOnce_ = on; }
  [[nodiscard]] virtual int getAnimationActionTag() const { return animationActionTag_; }
  virtual void setAnimationActionTag(int tag) { animationActionTag_ = tag; }

  // --- what each node kind supplies -------------------------------------------------------
  virtual void loadSpriteTexture(bool async) = 0;
  virtual void unloadSpriteTexture() = 0;
  [[nodiscard]] virtual eng::Size getContentScaleSize() = 0;
  [[nodiscard]] virtual eng::Rect getContentRectInWorld() = 0;
  // The hit rectangle in the node's own space.
  [[nodiscard]] virtual eng::Rect getContentRectInNode() = 0;
  // A new node of the same kind (auto-released); null when it cannot be made.
  virtual ZoBase* clone(bool withTouch, bool withChildren) = 0;
  virtual void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                          bool async) = 0;
  virtual void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) = 0;

  // --- enable, grey, opacity and colour ---------------------------------------------------
  virtual void setEnabled(bool enabled, bool recursive = false);
  [[nodiscard]] virtual bool isEnabled() const { return enabled_; }
  // Draws the node (and, when recursive, its subtree) with the greyscale program.
  virtual void setGrayEnabled(bool gray, bool recursive = false);
  [[nodiscard]] virtual bool isGrayEnabled() const { return grayEnabled_; }
  // Set on the node and, when it does not cascade, on every child.
  virtual void setOpacityAndChildren(std::uint8_t opacity);
  virtual void setColorAndChildren(const eng::Color3B& color);

  // --- saved properties --------------------------------------------------------------------
  void saveCurrentPosition();
  void saveCurrentScale();
  void saveCurrentZOrder();
  void saveCurrentGlobalZOrder();
  void saveCurrentRotation();
  void saveCurrentVisible();
  void saveCurrentOpacity();
  // When recursive, every framework descendant saves its own flag too.
  void saveCurrentEnabled(bool recursive);
  // Position, rotation, scale, z-order, global z-order, visible, enabled, opacity.
  void saveCurrentProperties();
  [[nodiscard]] const eng::Vec2& getSavedPosition() const { return savedPosition_; }
  void setSavedPosition(const eng::Vec2& position) { savedPosition_ = position; }
  [[nodiscard]] float getSavedScale() const { return savedScaleX_; }
  [[nodiscard]] float getSavedScaleX() const { return savedScaleX_; }
  void setSavedScaleX(float scale) { savedScaleX_ = scale; }
  [[nodiscard]] float getSavedScaleY() const { return savedScaleY_; }
  void setSavedScaleY(float scale) { savedScaleY_ = scale; }
  [[nodiscard]] int getSavedZOrder() const { return savedZOrder_; }
  void setSavedZOrder(int z) { savedZOrder_ = z; }
  [[nodiscard]] int getSavedGlobalZOrder() const { return savedGlobalZOrder_; }
  void setSavedGlobalZOrder(int z) { savedGlobalZOrder_ = z; }
  [[nodiscard]] float getSavedRotation() const { return savedRotation_; }
  void setSavedRotation(float degrees) { savedRotation_ = degrees; }
  [[nodiscard]] bool getSavedVisible() const { return savedVisible_; }
  void setSavedVisible(bool visible) { savedVisible_ = visible; }
  [[nodiscard]] std::uint8_t getSavedOpacity() const { return savedOpacity_; }
  void setSavedOpacity(std::uint8_t opacity) { savedOpacity_ = opacity; }
  [[nodiscard]] bool getSavedEnabled() const { return savedEnabled_; }
  // When recursive, also into the direct framework children (one level).
  void setSavedEnabled(bool enabled, bool recursive);
  // duration > 0 animates the restore; otherwise it is applied at once.
  void restoreSavedPosition(float duration);
  // Enabled state during and after a move back to the saved position, then `done`.
  void restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive,
                            float delay, std::function<void()> done);
  void restoreSavedScale(float duration);
  void restoreSavedRotation(float duration);
  // The node's own opacity only, not its children's.
  void restoreSavedOpacity(float duration);
  void restoreSavedZOrder();
  void restoreSavedGlobalZOrder();
  void restoreSavedVisible();
  // When recursive, every framework descendant restores its own saved flag.
  void restoreSavedEnabled(bool recursive);

  // --- geometry between nodes (scene scale and rotation include every ancestor) ------------
  // Places the node at a scene point; nothing for a node without parent.
  void setPositionWorld(const eng::Vec2& point);
  [[nodiscard]] eng::Vec2 getPositionWorld() const;
  // Places this node at the other node's scene position.
  void setPositionFromNode(eng::Node* node);
  // This node's scene position in the other node's space.
  [[nodiscard]] eng::Vec2 getPositionInNode(eng::Node* node) const;
  // The other node's scene position in this node's parent space.
  [[nodiscard]] eng::Vec2 getPositionFromNode(eng::Node* node) const;
  // This node's scene scale over the other's, per axis.
  [[nodiscard]] eng::Vec2 getScaleInNode(eng::Node* node) const;
  // The other node's scene scale over that of this node's parent, per axis.
  [[nodiscard]] eng::Vec2 getScaleFromNode(eng::Node* node) const;
  [[nodiscard]] float getRotationInNode(eng::Node* node) const;
  [[nodiscard]] float getRotationFromNode(eng::Node* node) const;

  // --- caller data ---------------------------------------------------------------------------
  void setUserTag(float tag) { userTag_ = tag; }
  [[nodiscard]] float getUserTag() const { return userTag_; }
  void setUserString(const std::string& text) { userString_ = text; }
  [[nodiscard]] const std::string& getUserString() const { return userString_; }
  void setUserRef(eng::Ref* object);  // retained until replaced or destroyed
  [[nodiscard]] eng::Ref* getUserRef() const { return userRef_.get(); }

  // --- following: every frame, take the node's scene position (+ offset), scale, rotation ---
  // The followed node is not kept alive: stop (null) before it goes.
  void followNode(eng::Node* node, const eng::Vec2& offset, bool followScale, bool followRotation);
  [[nodiscard]] eng::Node* getFollowingNode() const { return followingNode_; }

  // --- action short-hands, all run on the node; each returns the action started ------------
  virtual eng::Action* runActionMoveTo(float duration, const eng::Vec2& target, float delay);
  // Starts at position + offset, hidden; after the delay shows and moves back.
  virtual eng::Action* runActionMoveIn(float duration, const eng::Vec2& offset, float delay);
  // After the delay moves by offset, hides and jumps back to where it started.
  virtual eng::Action* runActionMoveOut(float duration, const eng::Vec2& offset, float delay);
  virtual eng::Action* runActionDelayRemoveSelf(float delay);
  virtual eng::Action* runActionDelay(float delay, std::function<void()> done);
  virtual eng::Action* runActionRepeat(float interval, unsigned times, std::function<void()> done);
  virtual eng::Action* runActionRepeatForever(float interval, std::function<void()> done);
  // Fades to opacity; -1 fades in from 0 to the present opacity, -2 to the saved one, another
  // negative value from 0 to its low byte. Children of a non-cascading node fade alike; `show`
  // reaches `depth` levels down.
  virtual void runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                               bool stopAll);
  virtual void runActionFadeIn(float duration, float delay, bool show, int depth, bool stopAll);
  virtual void runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                             bool stopAll);
  virtual void runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                           bool stopAll);
  virtual void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopAll);

  // --- cloning ---------------------------------------------------------------------------------
  // Node properties, touch settings (withTouch), selection, enable state and caller tag.
  static void copyProperties(ZoBase* src, ZoBase* dst, bool withTouch);
  // Clones src's framework children (and, withChildren, its plain ones) into dst.
  static void cloneSubNodes(eng::Node* srcNode, eng::Node* dstNode, bool withTouch,
                            bool withChildren);
  // A clone placed in `parent` where this node appears; zOrder -99999 keeps the own z-order.
  ZoBase* cloneToNode(eng::Node* parent, int zOrder, bool withTouch, bool withChildren);

 protected:
  // Node kinds that draw with a shader program switch it here (greyscale or standard).
  virtual void applyGrayProgram(bool gray) { (void)gray; }

 private:
  struct TouchPoints {
    eng::Vec2 location;
    eng::Vec2 parentPoint;
  };
  [[nodiscard]] TouchPoints pointsOf(const eng::Touch& touch) const;
  [[nodiscard]] ZoTouchEvent newTouchEvent(eng::Touch* touch, const TouchPoints& points);
  [[nodiscard]] bool mayClaim(eng::Touch* touch);
  void claim(eng::Touch* touch, const TouchPoints& points);
  void releaseClaim();
  void endPinch();
  [[nodiscard]] bool pressedLookApplies() const;
  void updateClickCandidate(const eng::Vec2& location);
  void trackDirection(const eng::Vec2& location);
  [[nodiscard]] eng::Vec2 dragTarget(const eng::Vec2& parentPoint) const;
  // One drag step; false when a callback refused or ended it.
  bool dragStep(eng::Touch* touch, const TouchPoints& points);
  [[nodiscard]] eng::Touch* secondFinger(const std::vector<eng::Touch*>& touches) const;
  void pinchZoom(double distance);
  void pinchRotate(double dx, double dy);
  void refreshClickAble();
  void refreshMoveAble();
  void addListenerIfRunning();
  void addSingleTouchListener();
  void addMultiTouchListener();
  [[nodiscard]] eng::Connection registerListener(eng::EventListener* listener);
  void applyTouchPriority(eng::EventListener* listener);
  void followStep();
  // Runs a sequence of actions on the node.
  eng::Action* runSequence(const std::vector<eng::FiniteTimeAction*>& actions);

  std::int64_t lastClickTime_ = 0;
  double pinchDistance_ = 0.0;
  double pinchAngle_ = 0.0;
  bool clickAble_ = false;
  bool moveAble_ = false;
  bool zoomAble_ = false;
  bool rotateAble_ = false;
  bool touchSwallowsTouches_ = true;
  int touchPriority_ = 0;
  bool endedByCode_ = false;
  eng::Vec2 beganNodePosition_;
  eng::Vec2 beganParentPoint_;
  eng::Vec2 beganPoint_;
  eng::Vec2 lastParentPoint_;
  eng::Vec2 lastPoint_;
  eng::Vec2 turnPoint_;
  eng::Vec2 maxOffset_;
  bool relativeMove_ = true;
  std::int64_t beganTime_ = 0;
  bool lastMoveRight_ = false, lastMoveUp_ = false;
  bool firstMove_ = true;
  int ownTouchId_ = -1;
  int primaryTouchId_ = -1;
  bool touching_ = false;
  bool multiTouching_ = false;
  bool multiTouched_ = false;
  bool click_ = false;
  bool selected_ = false;
  bool customizeTouchRectEnabled_ = false;
  bool customizeTouchRectInNode_ = true;
  eng::Rect customizeTouchRect_;
  bool enabled_ = true;
  bool invisibleTouchAble_ = false;
  bool grayEnabled_ = false;
  std::optional<std::string> selectedSpriteSuffix_;
  std::string selectedFileName_;
  bool selectedAsync_ = false;
  std::string normalFileName_;
  std::optional<std::string> disabledSpriteSuffix_;
  std::string disabledFileName_;
  float userTag_ = -1.0f;
  std::string userString_;
  eng::RefPtr<eng::Ref> userRef_;
  eng::Vec2 savedPosition_;
  float savedScaleX_ = 1.0f, savedScaleY_ = 1.0f;
  int savedZOrder_ = 0;
  int savedGlobalZOrder_ = 0;
  float savedRotation_ = 0.0f;
  bool savedEnabled_ = true, savedVisible_ = true;
  std::uint8_t savedOpacity_ = 255;
  eng::Node* followingNode_ = nullptr;  // not owned
  eng::Vec2 followOffset_;
  bool followScale_ = false, followRotation_ = false;
  eng::RefPtr<eng::EventListenerTouchOneByOne> singleListener_;
  eng::RefPtr<eng::EventListenerTouchAllAtOnce> multiListener_;
  eng::Connection singleRegistration_, multiRegistration_;  // of the two listeners above
  eng::Connection following_;                               // followNode's per-frame step
  eng::Connections pendingTouchEnds_;                       // endThisTouch's one-shots
  bool autoRegister_ = true;
  TouchTest onTouchAble_;
  TouchCallback onClick_, onDoubleClick_;
  TouchTest onWillMoveTo_;
  TouchCallback onMoving_, onMoveEnded_;
  SelectedCallback onSelected_;
  TouchCallback onTouchEnded_, onTouchCancelled_;
  std::int64_t doubleClickSpeed_ = 250;
  bool clickEffect_ = true;
  bool horizontalMove_ = true, verticalMove_ = true;
  bool moveEffect_ = true;
  eng::Rect moveAbleRect_;
  float zoomMinScale_ = 0.5f, zoomMaxScale_ = 2.0f;
  bool effectOpacityEnabled_ = true;
  std::uint8_t effectOpacity_ = 200;
  bool effectColorEnabled_ = true;
  eng::Color3B effectColor_ = eng::Color3B::GRAY;
  bool touchOneNodeOnce_ = true;
  int animationActionTag_ = 0;

  static inline int s_globalMovingTouchId = -1;
  static inline unsigned s_endTouchCounter = 0;
};
