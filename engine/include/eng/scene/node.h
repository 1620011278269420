#pragma once
// Node: an element of the scene graph — a transform, a colour and children.
//
// Ownership: a parent retains its children; parent_ is a non-owning back link.
// Children are ordered by local z-order, equal z in order of arrival (the order
// they were added or last reordered). visit() walks children with negative
// local z, then the node itself, then the rest.
// Rotation and rotation skew are degrees, clockwise: rotation skew X turns the
// node's y axis, rotation skew Y its x axis (rotation sets both). Skew X leans
// the y axis towards +x, skew Y lifts the x axis towards +y (degrees).
// parent <- translate(position) * rotation * skew * scale * translate(-anchor).
// Transforms are recomputed only when a setter marked them dirty.
// Actions, timers and event listeners act while the node runs and is not
// paused; cleanup (and, for timers and listeners, the destructor) ends them.
// Traversal guard: onEnter/onExit/cleanup walk a retained snapshot of the
// children, so callbacks may add, remove or reorder children at once; a
// change of a node's children while visit() walks them is logged, and the walk
// stays safe (it may skip or repeat a child in that frame): a node removed during
// any visit is released only once the outermost visit has returned.
// Culling: every node knows where its subtree draws (its own getOwnDrawBounds() and its
// children's, kept up to date as they move, change size, come and go); visit() leaves out a
// child whose subtree lies wholly outside the renderer's current view, and children left out
// one after another are tested as one run in the next visit until one of them changes or
// the children do.
// Kept quads: a node keeps the quads of its leaf children that draw one quad command each
// (sprites) in the space it places its children in, and queues them as one command a run
// while none of them changes and all lie within the view. Whatever changes what a child
// queues goes through markDrawChanged(), which drops them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/action/action_manager.h"
#include "eng/action/action_target.h"
#include "eng/base/affine_transform.h"
#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/signal.h"
#include "eng/scene/draw_bounds.h"
#include "eng/sched/scheduler.h"

namespace eng {

struct NodeKeptQuads;
class QuadCommand;
class Renderer;
class Scene;
class Texture2D;

class Node : public ActionTarget {
 public:
  static constexpr int kInvalidTag = -1;
  // Bits of the flags visit() passes down.
  static constexpr std::uint32_t kFlagTransformDirty = 1u << 0;
  // The node's subtree bounds were found to reach into the renderer's view (given to its own
  // draw() only): a drawable within them need not be culled again.
  static constexpr std::uint32_t kFlagInView = 1u << 1;

  static Node* create() { return createAutoreleased<Node>(); }
  Node();
  virtual bool init() { return true; }
  ~Node() override;

  // --- children -------------------------------------------------------------
  // Adds a child (retained); a child that already has a parent is refused with a log line.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Removes a child; cleanup also stops its actions and timers (recursively).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup) override;
  // Gives the child a new local z-order; it moves behind the other children of that z.
  void reorderChild(Node* child, int localZOrder);
  // Sorts the children now if their order changed (visit and touch dispatch call it).
  void sortAllChildren();

  [[nodiscard]] Node* getChildByTag(int tag) const;
  [[nodiscard]] Node* getChildByName(const std::string& name) const;
  [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
  [[nodiscard]] Node* getParent() const { return parent_; }
  // The scene this node is in, or null.
  [[nodiscard]] Scene* getScene() const;

  // --- ordering and identity -----------------------------------------------
  void setLocalZOrder(int z);
  [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }
  // Drawing order across the whole scene (the renderer sorts by it; 0 = tree order).
  void setGlobalZOrder(float z);
  [[nodiscard]] float getGlobalZOrder() const { return globalZOrder_; }
  [[nodiscard]] std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
  void setTag(int tag) { tag_ = tag; }
  [[nodiscard]] int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  [[nodiscard]] const std::string& getName() const { return name_; }

  // --- geometry --------------------------------------------------------------
  void setPosition(const Vec2& position) override;
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  [[nodiscard]] Vec2 getPosition() const override { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  [[nodiscard]] float getPositionX() const { return position_.x; }
  [[nodiscard]] float getPositionY() const { return position_.y; }
  // (0, 0) = lower-left corner, (1, 1) = upper-right; the pivot of rotation and scale.
  virtual void setAnchorPoint(const Vec2& anchor);
  [[nodiscard]] const Vec2& getAnchorPoint() const { return anchorPoint_; }
  [[nodiscard]] Vec2 getAnchorPointInPoints() const;
  // When set, the position places the node's lower-left corner instead of its anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPoint_; }
  virtual void setContentSize(const Size& size);
  [[nodiscard]] const Size& getContentSize() const { return contentSize_; }

  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scale) override;
  void setScaleY(float scale) override;
  [[nodiscard]] float getScaleX() const override { return scaleX_; }
  [[nodiscard]] float getScaleY() const override { return scaleY_; }
  // The common scale: the x scale (read both when they may differ).
  [[nodiscard]] float getScale() const { return scaleX_; }
  void setRotation(float degrees) override;
  // The rotation; the rotation skew X when the two skews differ.
  [[nodiscard]] float getRotation() const override { return rotationSkewX_; }
  void setRotationSkewX(float degrees);
  void setRotationSkewY(float degrees);
  [[nodiscard]] float getRotationSkewX() const { return rotationSkewX_; }
  [[nodiscard]] float getRotationSkewY() const { return rotationSkewY_; }
  void setSkewX(float degrees) override;
  void setSkewY(float degrees) override;
  [[nodiscard]] float getSkewX() const override { return skewX_; }
  [[nodiscard]] float getSkewY() const override { return skewY_; }

  // The content rectangle in the parent's space (axis-aligned around the transformed corners).
  [[nodiscard]] virtual Rect getBoundingBox() const;
  [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
  [[nodiscard]] AffineTransform getParentToNodeTransform() const;
  [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
  [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
  [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // As above, with node points measured from the anchor point instead of the lower-left corner.
  [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // --- appearance ------------------------------------------------------------
  void setVisible(bool visible) override;
  [[nodiscard]] bool isVisible() const override { return visible_; }
  // Opacity and colour as set; displayed values also carry a cascading parent's.
  void setOpacity(std::uint8_t opacity) override;
  [[nodiscard]] std::uint8_t getOpacity() const override { return realOpacity_; }
  [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setColor(const Color3B& color) override;
  [[nodiscard]] Color3B getColor() const override { return realColor_; }
  [[nodiscard]] const Color3B& getDisplayedColor() const { return displayedColor_; }
  // When enabled, children display their opacity (colour) multiplied by this node's displayed one.
  void setCascadeOpacityEnabled(bool enabled);
  [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled);
  [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- lifecycle -------------------------------------------------------------
  [[nodiscard]] bool isRunning() const { return running_; }
  // Called when the node (or an ancestor) joins the running scene; overrides call the base.
  virtual void onEnter();
  // Called once an entering transition has finished (at once without a transition).
  virtual void onEnterTransitionDidFinish();
  // Called when a transition that takes this node's scene away starts (at once without one).
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action and timer of the node and its descendants.
  virtual void cleanup();
  void setOnEnterCallback(std::function<void()> callback) {
    onEnterCallback_ = std::move(callback);
  }
  void setOnExitCallback(std::function<void()> callback) { onExitCallback_ = std::move(callback); }
  void setOnEnterTransitionDidFinishCallback(std::function<void()> callback) {
    onEnterTransitionDidFinishCallback_ = std::move(callback);
  }
  void setOnExitTransitionDidStartCallback(std::function<void()> callback) {
    onExitTransitionDidStartCallback_ = std::move(callback);
  }

  // --- actions ---------------------------------------------------------------
  // Starts the action on this node; it runs while the node runs and is not paused.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopAllActions();
  // Stops the first action with the tag.
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  [[nodiscard]] Action* getActionByTag(int tag) const;
  [[nodiscard]] std::size_t getNumberOfRunningActions() const;

  // --- timers ----------------------------------------------------------------
  // Timers run only while the node is running and not paused.
  void schedule(SchedulerCallback callback, const std::string& key);
  void schedule(SchedulerCallback callback, float interval, const std::string& key);
  void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  [[nodiscard]] bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float dt) { (void)dt; }

  // Pauses (resumes) the node's actions, timers and event listeners.
  void pause();
  void resume();
  [[nodiscard]] bool isPaused() const { return paused_; }

  // --- drawing ---------------------------------------------------------------
  // Walks the subtree in drawing order; recomputes transforms only when dirty.
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
  // Draws this node alone with its world transform; nothing by default.
  virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
  // The model-view transform of the last visit: node to the space of the nearest transform
  // root above it (world space without one).
  [[nodiscard]] const Mat4& getModelViewTransform() const { return modelView_; }
  // A transform root keeps the quads of its subtree in its own space: when it moves (a camera
  // layer), the renderer draws them through its new matrix and nothing below it is placed
  // again. Off by default.
  void setTransformRoot(bool root) {
    if (root == transformRoot_) return;
    transformRoot_ = root;
    markDrawChanged();
  }
  [[nodiscard]] bool isTransformRoot() const { return transformRoot_; }
  // Where draw() puts pixels, in node space: nothing for a plain node, anywhere (never
  // culled) for a kind that does not say; sprites, colour layers and nine-slice sprites
  // say where (a subclass of theirs that draws more must say so too).
  [[nodiscard]] virtual DrawBounds getOwnDrawBounds() const;
  // Where the node and its descendants draw, in the parent's space.
  [[nodiscard]] const DrawBounds& getSubtreeBoundsInParent() const {
    return subtreeBoundsDirty_ ? updateSubtreeBounds() : subtreeBounds_;
  }
  // What a leaf queues when its draw() queues exactly one quad command and its visit does
  // nothing else: that command as last queued, and its texture. Its parent may then keep the
  // command's quads; a kind that says so calls markDrawChanged() on every change of them.
  struct KeepableQuads {
    const QuadCommand* command = nullptr;  // null: visited every frame
    const Texture2D* texture = nullptr;
  };
  [[nodiscard]] virtual KeepableQuads getKeepableQuads() const { return {}; }

  // --- caller data -----------------------------------------------------------
  void setUserData(void* data) { userData_ = data; }  // not owned
  [[nodiscard]] void* getUserData() const { return userData_; }
  void setUserObject(Ref* object) { userObject_ = object; }  // retained
  [[nodiscard]] Ref* getUserObject() const { return userObject_.get(); }

  // Counts every change of any node's children, order or z-order and of the running
  // scene: a cached drawing order (touch dispatch) is stale when the count moved.
  [[nodiscard]] static std::uint64_t getSceneGraphRevision() { return sceneGraphRevision_; }
  static void markSceneGraphChanged() { ++sceneGraphRevision_; }
  // Emitted from every node's destructor, so upper modules (event dispatch) can drop what they
  // bound to the node; each keeps its own connection. Lives until the process ends.
  [[nodiscard]] static Signal<Node*>& destroyedSignal();

 protected:
  // Marks the local and world transforms for recomputation.
  void setTransformDirty();
  // What this node queues changed (its quads, their look, order or visibility): the parent
  // drops the quads it kept of its children.
  void markDrawChanged() {
    if (parent_ != nullptr) parent_->keptQuadsStale_ = true;
  }
  // Screen-filling nodes: placed by the lower-left corner, turning about the centre.
  void setScreenGeometry(const Size& size);
  // The content rectangle, for kinds that draw within it.
  [[nodiscard]] DrawBounds contentDrawBounds() const {
    return DrawBounds::within(Rect(Vec2::ZERO, contentSize_));
  }
  // Called whenever the displayed colour or opacity was set; kinds that keep vertex colours
  // mark them stale here.
  virtual void onDisplayedColorChanged() {}
  // Marks this node's own bounds for recomputation and tells its ancestors; a kind whose
  // getOwnDrawBounds() changed without a change of content size calls it.
  void invalidateDrawBounds();

 private:
  // Sets a field the transform depends on; marks it dirty only when the value changed.
  template <class T>
  void setTransformValue(T& field, const T& value);
  void insertChild(Node* child, int localZOrder);
  // The children or their order changed.
  void markChildrenChanged() {
    markSceneGraphChanged();
    keptQuadsStale_ = true;
    markDrawChanged();  // a leaf no longer
  }
  // Ends a child already taken out of children_: exit hooks, cleanup, parent link.
  void detachChild(Node* child, bool cleanup);
  [[nodiscard]] std::size_t indexOfChild(const Node* child) const;
  void reportChangeDuringVisit(const char* operation) const;
  void updateDisplayedOpacity(std::uint8_t parentOpacity);
  void updateDisplayedColor(const Color3B& parentColor);
  [[nodiscard]] std::uint8_t parentDisplayedOpacity() const;
  [[nodiscard]] Color3B parentDisplayedColor() const;
  void updateModelView(const Mat4& parentTransform, const Renderer* renderer);
  // Enters this node's own space for its subtree when it is a transform root the renderer
  // lets draw so; returns the flags for its own draw and its children.
  [[nodiscard]] std::uint32_t enterOwnSpace(Renderer* renderer, std::uint32_t flags);
  // What this node's own draw and its children are placed by: the identity in its own space.
  [[nodiscard]] const Mat4& transformBelow() const {
    return childrenInOwnSpace_ ? Mat4::IDENTITY : modelView_;
  }
  // Visits the children and draws the node between them; flags as visit() passes them on.
  void visitWithChildren(Renderer* renderer, std::uint32_t flags);
  // Ends a visit: the outermost one releases what was removed meanwhile.
  static void endVisit(Renderer* renderer) {
    if (--activeVisits_ == 0 && !removedDuringVisits_.empty()) releaseRemovedDuringVisits(renderer);
  }
  // Nodes taken out during the walk go once the renderer has drawn what they queued.
  static void releaseRemovedDuringVisits(Renderer* renderer);
  // Subtree bounds bookkeeping (node_bounds.cpp).
  const DrawBounds& updateSubtreeBounds() const;
  [[nodiscard]] const DrawBounds& settledBounds() const;
  // This node's bounds in its parent's space changed (it moved or its subtree did).
  void invalidateBoundsInParent();
  // A child's bounds changed from `before`, or it was added (before: nothing).
  void noteChangedChild(const Node& child, const DrawBounds& before);
  void noteRemovedChild(const Node& child);
  void forgetChildBounds();
  // What a visit culls its children against: the view, and node to world space.
  struct ChildCulling {
    const Rect* view = nullptr;   // the renderer's; null: nothing is culled
    const Mat4* below = nullptr;  // what the children are placed by (transformBelow())
    AffineTransform toWorld;
    bool inNodeSpace = false;  // toWorld only scales and moves: viewInNode is the view
    Rect viewInNode;
    // Whether a child's bounds (in node space) lie outside the view.
    [[nodiscard]] bool leavesOut(const DrawBounds& bounds) const {
      return inNodeSpace ? bounds.liesOutside(viewInNode) : leavesOutTurned(bounds);
    }
    [[nodiscard]] bool leavesOutTurned(const DrawBounds& bounds) const;
    // Whether bounds (in node space) lie wholly inside the view.
    [[nodiscard]] bool keepsWhole(const DrawBounds& bounds) const;
  };
  [[nodiscard]] ChildCulling cullingFor(const Renderer* renderer) const;
  // Visits the child unless its subtree lies outside the view; true when it was left out.
  bool visitChild(Node& child, Renderer* renderer, const ChildCulling& culling,
                  std::uint32_t flags);
  // Children visited from index i on: those of negative z-order only, or all the rest.
  struct CulledRun;
  void visitChildren(std::size_t& i, bool negativeOnly, Renderer* renderer,
                     const ChildCulling& culling, std::uint32_t flags, CulledRun& longest);
  // Walks every child and draws the node between them (not from kept quads).
  void walkChildren(Renderer* renderer, const ChildCulling& culling, std::uint32_t flags);
  // Queues the kept quads in place of the leaves, visiting the other children and drawing the
  // node between; false when they cannot stand for them.
  bool drawKeptQuads(Renderer* renderer, const ChildCulling& culling, std::uint32_t flags);
  // Keeps the quads of the leaf children, all drawn afresh by the walk that just ended
  // (node_kept_quads.cpp).
  void keepLeafQuads(const Renderer& renderer);
  // Children left out one after another in the last visit are tested as one run next time
  // (node_bounds.cpp).
  [[nodiscard]] bool skipsCulledRun(const ChildCulling& culling, std::uint32_t flags,
                                    Renderer* renderer);
  void adoptCulledRun(const CulledRun& run);
  // A child goes in at index (shift 1) or out of it (shift -1, before it is taken out): a
  // run of other children keeps them, one the change falls within is given up.
  void keepCulledRunAround(std::size_t index, std::ptrdiff_t shift);
  void dissolveCulledRun();
  // Keeps a node removed during a visit alive until the outermost visit returns.
  static void releaseAfterVisits(RefPtr<Node> node);
  template <class Step>
  void forEachChildSnapshot(Step step);

  Node* parent_ = nullptr;  // not owned
  std::vector<RefPtr<Node>> children_;
  bool childrenOrderDirty_ = false;
  int visitDepth_ = 0;

  int localZOrder_ = 0;
  float globalZOrder_ = 0.0f;
  std::uint64_t orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;

  Vec2 position_;
  Vec2 anchorPoint_;
  bool ignoreAnchorPoint_ = false;
  Size contentSize_;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  float rotationSkewX_ = 0.0f, rotationSkewY_ = 0.0f;
  float skewX_ = 0.0f, skewY_ = 0.0f;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;
  bool modelViewDirty_ = true;  // the next visit must recompute modelView_
  Mat4 modelView_;
  bool transformRoot_ = false;
  bool childrenInOwnSpace_ = false;   // the subtree's transforms are in this node's space
  mutable DrawBounds subtreeBounds_;  // in the parent's space
  mutable bool subtreeBoundsDirty_ = true;
  // Own and children's bounds in own space, but for looseChild_ (see node_bounds.cpp).
  mutable DrawBounds settledBounds_;
  mutable bool settledBoundsDirty_ = true;
  mutable const Node* looseChild_ = nullptr;    // one of children_, or null
  mutable const Node* changedChild_ = nullptr;  // changed since settledBounds_, or null
  mutable DrawBounds changedChildBefore_;       // its bounds as settledBounds_ holds them
  // Children [begin, end) and the union of their bounds, all outside the view when found.
  struct CulledRun {
    std::size_t begin = 0;
    std::size_t end = 0;  // empty: no run
    DrawBounds bounds;
    bool missedMove = false;  // skipped while this node's transform changed
  };
  // Shorter runs are tested child by child: the bookkeeping would cost more than it saves.
  static constexpr std::size_t kMinCulledRun = 8;
  // Visits without a new run after one of its children changed.
  static constexpr std::uint8_t kCulledRunPause = 60;
  CulledRun culledRun_;
  std::uint8_t culledRunPause_ = 0;
  bool inCulledRun_ = false;                  // one of the parent's culled run
  std::unique_ptr<NodeKeptQuads> keptQuads_;  // null: none kept
  bool keptQuadsStale_ = true;                // a child changed since keptQuads_ was made

  bool visible_ = true;
  std::uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
  Color3B realColor_ = Color3B::WHITE, displayedColor_ = Color3B::WHITE;
  bool cascadeOpacity_ = false, cascadeColor_ = false;

  bool running_ = false;
  bool transitionFinished_ = false;  // onEnterTransitionDidFinish came after the last onEnter
  bool paused_ = false;
  std::function<void()> onEnterCallback_, onExitCallback_;
  std::function<void()> onEnterTransitionDidFinishCallback_, onExitTransitionDidStartCallback_;

  Scheduler* scheduler_;          // the director's; not owned
  ActionManager* actionManager_;  // the director's; not owned

  void* userData_ = nullptr;
  RefPtr<Ref> userObject_;

  static inline std::uint64_t sceneGraphRevision_ = 0;
  static inline std::uint64_t nextOrderOfArrival_ = 0;
  static inline int activeVisits_ = 0;
  static inline std::vector<RefPtr<Node>> removedDuringVisits_;
};

}  // namespace eng
