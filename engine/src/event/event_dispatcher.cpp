/*
 * Keeps one group of listeners per listener id and carries touch, key and custom events to them.
 * Negative fixed priorities run first, then scene-graph listeners with the topmost node first,
 * then positive priorities. Callbacks may change the registrations: during a dispatch a removal
 * only clears a flag, while additions and moves queue up, and compact applies them when the
 * outermost dispatch ends. Host touches become Touch objects kept by id until they end; one-by-one
 * listeners see them first, and all-at-once listeners get those not swallowed.
 */
#include "eng/event/event_dispatcher.h"

#include <algorithm>

#include "eng/base/log.h"
#include "eng/event/event_listener_custom.h"
#include "eng/event/event_listener_keyboard.h"
#include "eng/event/event_listener_touch_all_at_once.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"
#include "eng/sched/safe_call.h"

namespace eng {
namespace {
constexpr const char* kTag = "EventDispatcher";

using TouchCode = EventTouch::EventCode;

bool endsTouch(TouchCode code) { return code == TouchCode::ENDED || code == TouchCode::CANCELLED; }

// Assigns each node that has listeners its place in the drawing order (1 = drawn first).
void walkDrawOrder(Node* node, const std::unordered_map<Node*, std::vector<EventListener*>>& owners,
                   std::unordered_map<const Node*, std::size_t>& order, std::size_t& counter) {
  // The children must be in ascending local z order, since the loops below split them once: those
  // under zero are drawn before the node, the rest after it.
  node->sortAllChildren();
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    walkDrawOrder(children[i], owners, order, counter);
  }
  ++counter;
  // The counter advances for nodes without listeners too, so places may have gaps; only their
  // order matters. For a root with listeners and children at z -1 and 2 that have them too, the
  // places are 2, 1 and 3.
  if (owners.contains(node)) order[node] = counter;
  for (; i < children.size(); ++i) walkDrawOrder(children[i], owners, order, counter);
}
}  // namespace

// Holds one registration of a listener; ending it removes the listener. A registration is
// told apart from a later one of the same listener by its arrival number.
class EventDispatcher::ListenerLink final : public ConnectionLink {
 public:
  explicit ListenerLink(EventListener* listener)
      : listener_(listener), arrival_(listener->arrival_) {}
  void disconnect() override {
    if (connected()) EventDispatcher::getInstance().removeEventListener(listener_.get());
  }
  [[nodiscard]] bool connected() const override {
    return listener_->registered_ && listener_->arrival_ == arrival_;
  }

 private:
  // Holding a reference lets connected() read the listener even after the dispatcher has let go of
  // it.
  RefPtr<EventListener> listener_;
  std::uint64_t arrival_;
};

// Counts nested dispatches; list changes wait until the outermost one ends.
class EventDispatcher::DispatchScope {
 public:
  explicit DispatchScope(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {
    ++dispatcher_.dispatching_;
  }
  ~DispatchScope() {
    // A nested scope must not compact, because an outer loop is still indexing the same vectors.
    if (--dispatcher_.dispatching_ == 0) dispatcher_.compact();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  EventDispatcher& dispatcher_;
};

EventDispatcher& EventDispatcher::getInstance() {
  // Never destroyed: nodes released during process exit still report here.
  static auto* dispatcher = new EventDispatcher();
  return *dispatcher;
}

// Listeners hold plain node pointers, so the destruction signal is used to unregister a node's
// listeners before those pointers go stale.
EventDispatcher::EventDispatcher()
    : nodeDestroyed_(Node::destroyedSignal().connect(
          [this](Node* node) { removeEventListenersForTarget(node); })) {}

// --- listeners -------------------------------------------------------------------

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (node == nullptr) {
    log(kTag, "%s: %s", "addEventListenerWithSceneGraphPriority", "null node");
    return false;
  }
  return addListener(listener, node, 0, "addEventListenerWithSceneGraphPriority");
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (priority == 0) {
    log(kTag, "%s: %s", "addEventListenerWithFixedPriority",
        "priority 0 is reserved for scene-graph listeners");
    return false;
  }
  return addListener(listener, nullptr, priority, "addEventListenerWithFixedPriority");
}

Connection EventDispatcher::connectEventListenerWithSceneGraphPriority(EventListener* listener,
                                                                       Node* node) {
  // A refused listener may already be registered elsewhere; a link made for it here would take
  // over that registration and could end it.
  if (!addEventListenerWithSceneGraphPriority(listener, node)) return {};
  return Connection(std::make_shared<ListenerLink>(listener));
}

Connection EventDispatcher::connectEventListenerWithFixedPriority(EventListener* listener,
                                                                  int priority) {
  if (!addEventListenerWithFixedPriority(listener, priority)) return {};
  return Connection(std::make_shared<ListenerLink>(listener));
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  // Priority 1 places the callback after the scene-graph listeners. The returned pointer can be
  // passed to removeEventListener.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

Connection EventDispatcher::connectCustomEvent(const std::string& eventName,
                                               std::function<void(EventCustom*)> callback) {
  return connectEventListenerWithFixedPriority(
      EventListenerCustom::create(eventName, std::move(callback)), 1);
}

bool EventDispatcher::addListener(EventListener* listener, Node* node, int priority,
                                  const char* operation) {
  if (listener == nullptr) {
    log(kTag, "%s: %s", operation, "null listener");
    return false;
  }
  // After a removal during a dispatch, listed_ stays set until compact takes the listener out.
  // Accepting it again in between would make the sweep keep the old entry and then insert a second
  // one.
  if (listener->registered_ || listener->listed_) {
    log(kTag, "%s: %s", operation, "the listener is registered (or still being removed)");
    return false;
  }
  listener->registered_ = true;
  bindNode(listener, node);
  listener->fixedPriority_ = priority;
  // This number identifies the registration for ListenerLink and breaks ties in the scene-graph
  // order.
  listener->arrival_ = ++nextArrival_;
  if (dispatching_ > 0) {
    // The lists must not grow under a running loop, so the listener starts to hear events after
    // the outermost dispatch has ended.
    pendingAdds_.emplace_back(listener);
  } else {
    insertListener(listener);
  }
  return true;
}

void EventDispatcher::insertListener(EventListener* listener) {
  ListenerList& list = lists_[listener->getListenerId()];
  if (listener->node_ != nullptr) {
    list.sceneGraph.emplace_back(listener);
    // Sorting waits for the next dispatch, so a run of additions costs one sort.
    list.sceneGraphDirty = true;
  } else {
    list.fixed.emplace_back(listener);
    list.fixedDirty = true;
  }
  listener->listed_ = true;
}

void EventDispatcher::bindNode(EventListener* listener, Node* node) {
  listener->node_ = node;
  if (node != nullptr) nodeListeners_[node].push_back(listener);
}

void EventDispatcher::unbindNode(EventListener* listener) {
  if (listener->node_ == nullptr) return;
  const auto found = nodeListeners_.find(listener->node_);
  if (found != nodeListeners_.end()) {
    std::erase(found->second, listener);
    // walkDrawOrder takes a key in this map to mean that the node has listeners, so empty entries
    // must go.
    if (found->second.empty()) nodeListeners_.erase(found);
  }
  listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr || !listener->registered_) return;
  unregister(listener);
  // During a dispatch the cleared flag is enough for now, as isActive skips the listener from here
  // on.
  if (dispatching_ == 0) compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (node == nullptr) return;
  const auto found = nodeListeners_.find(node);
  if (found != nodeListeners_.end()) {
    // Works on a copy, because unregister erases from the original vector and drops the map entry
    // with its last listener.
    const std::vector<EventListener*> listeners = found->second;
    for (EventListener* listener : listeners) unregister(listener);
  }
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
  if (dispatching_ == 0) compact();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  const std::string id = EventListenerCustom::listenerIdFor(eventName);
  // Plain pointers are enough here: unregister leaves the references in lists_ and pendingAdds_
  // alone until compact runs.
  std::vector<EventListener*> matching;
  if (const auto found = lists_.find(id); found != lists_.end()) {
    for (const auto& listener : found->second.fixed) matching.push_back(listener);
    for (const auto& listener : found->second.sceneGraph) matching.push_back(listener);
  }
  for (const auto& listener : pendingAdds_) {
    if (listener->getListenerId() == id) matching.push_back(listener);
  }
  for (EventListener* listener : matching) {
    // Listeners removed earlier in the same dispatch are still in the lists and must not be
    // unregistered twice.
    if (listener->registered_) unregister(listener);
  }
  if (dispatching_ == 0) compact();
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  for (auto& [id, list] : lists_) {
    for (const auto& listener : list.fixed) all.push_back(listener);
    for (const auto& listener : list.sceneGraph) all.push_back(listener);
  }
  for (const auto& listener : pendingAdds_) all.push_back(listener);
  for (EventListener* listener : all) {
    if (listener->registered_) unregister(listener);
  }
  if (dispatching_ == 0) compact();
}

// Ends a registration without changing the shape of the listener vectors, which makes it usable in
// the middle of a dispatch. The entry itself stays until compact.
void EventDispatcher::unregister(EventListener* listener) {
  listener->registered_ = false;
  unbindNode(listener);
  if (listener->type_ == EventListener::Type::TOUCH_ONE_BY_ONE) {
    // Claims go with the registration; otherwise the listener, once added again, would receive
    // moves of a touch it had claimed before.
    static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
  }
  if (const auto found = lists_.find(listener->getListenerId()); found != lists_.end()) {
    // Only marked lists are swept. A listener still waiting in pendingAdds_ is dropped by compact
    // through its registered_ flag instead.
    found->second.hasRemoved = true;
  }
}

void EventDispatcher::compact() {
  // Released listeners may take the last count of a node whose destructor reports back
  // here, so they are let go only once every container is consistent again.
  std::vector<RefPtr<EventListener>> released;
  auto sweep = [&released](std::vector<RefPtr<EventListener>>& listeners) {
    // The partition is stable, so the remaining listeners keep their sorted order and the list
    // need not be marked dirty.
    const auto kept = std::stable_partition(listeners.begin(), listeners.end(),
                                            [](const auto& l) { return l->registered_; });
    for (auto it = kept; it != listeners.end(); ++it) {
      (*it)->listed_ = false;
      released.push_back(std::move(*it));
    }
    listeners.erase(kept, listeners.end());
  };
  for (auto& [id, list] : lists_) {
    if (!list.hasRemoved) continue;
    sweep(list.fixed);
    sweep(list.sceneGraph);
    list.hasRemoved = false;
  }
  std::vector<RefPtr<EventListener>> moves;
  // The swapped-out vector also keeps each listener alive while moveToModeList erases it from its
  // old list.
  moves.swap(pendingMoves_);
  for (auto& listener : moves) {
    // The sweep has run by now, so a listener that was moved and then removed in the same dispatch
    // fails this test and does not come back.
    if (listener->registered_ && listener->listed_) moveToModeList(listener);
  }
  std::vector<RefPtr<EventListener>> pending;
  pending.swap(pendingAdds_);
  for (auto& listener : pending) {
    // One that was added and removed within the same dispatch is dropped here without having been
    // listed.
    if (listener->registered_) insertListener(listener);
  }
  // For a listener that was not inserted this may be the last reference, so it is held back like
  // the swept ones.
  released.insert(released.end(), std::make_move_iterator(pending.begin()),
                  std::make_move_iterator(pending.end()));
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
  if (listener == nullptr || !listener->registered_) return;
  if (fixedPriority == 0) {
    log(kTag, "%s: %s", "setPriority", "priority 0 is reserved for scene-graph listeners");
    return;
  }
  if (listener->node_ == nullptr && listener->fixedPriority_ == fixedPriority) return;
  // insertListener picks the list by node_, so the node has to be cleared before the listener can
  // land among the fixed ones.
  unbindNode(listener);
  listener->fixedPriority_ = fixedPriority;
  relist(listener);
}

void EventDispatcher::setSceneGraphPriority(EventListener* listener, Node* node) {
  if (listener == nullptr || !listener->registered_) return;
  if (node == nullptr) {
    log(kTag, "%s: %s", "setSceneGraphPriority", "null node");
    return;
  }
  if (listener->node_ == node) return;
  unbindNode(listener);
  bindNode(listener, node);
  listener->fixedPriority_ = 0;
  relist(listener);
}

void EventDispatcher::relist(EventListener* listener) {
  // One still waiting to be inserted goes straight to the list of its mode.
  if (!listener->listed_) return;
  // Moves are queued even outside a dispatch, where compact applies them at once; both cases thus
  // share one path.
  pendingMoves_.emplace_back(listener);
  if (dispatching_ == 0) compact();
}

void EventDispatcher::moveToModeList(EventListener* listener) {
  ListenerList& list = lists_[listener->getListenerId()];
  const auto isThis = [listener](const RefPtr<EventListener>& held) {
    return held.get() == listener;
  };
  // node_ already reflects the new mode, so both lists are searched for the old entry. That also
  // lets one listener be queued twice: each pass erases it and inserts it once.
  std::erase_if(list.fixed, isThis);
  std::erase_if(list.sceneGraph, isThis);
  insertListener(listener);
}

void EventDispatcher::reset() {
  removeAllEventListeners();
  // Touches are dropped without a CANCELLED event, since the listeners that would hear it have
  // just been removed.
  activeTouches_.clear();
  enabled_ = true;
}

// --- order -----------------------------------------------------------------------

void EventDispatcher::sortList(ListenerList& list) {
  if (list.fixedDirty) {
    // The sort is stable, so listeners of equal priority keep their order of insertion.
    std::stable_sort(list.fixed.begin(), list.fixed.end(), [](const auto& a, const auto& b) {
      return a->fixedPriority_ < b->fixedPriority_;
    });
    list.fixedDirty = false;
  }
  const std::uint64_t revision = Node::getSceneGraphRevision();
  // The order depends on the node tree as well, so a new revision forces a sort even when the list
  // itself has not changed.
  if (!list.sceneGraphDirty && list.sortedRevision == revision) return;
  refreshDrawOrder();
  // Keys are looked up once per listener, not once per comparison.
  struct Keyed {
    float globalZ;
    std::size_t place;  // 0 = not in the running scene
    std::uint64_t arrival;
    RefPtr<EventListener> listener;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.sceneGraph.size());
  for (auto& listener : list.sceneGraph) {
    // A listener unregistered during an outer dispatch has lost its node already.
    const Node* node = listener->node_;
    // A node not found in drawOrder_, null included, gets place 0 and sorts behind the found ones
    // of the same global z.
    const auto found = drawOrder_.find(node);
    keyed.push_back({node != nullptr ? node->getGlobalZOrder() : 0.0f,
                     found != drawOrder_.end() ? found->second : 0, listener->arrival_,
                     std::move(listener)});
  }
  // What is drawn last lies on top and is asked first. With (global z, place) of A (0, 5), B (0,
  // 2) and C (1, 1), the order is C, A, B. Arrival numbers settle equal pairs, so the sort need
  // not be stable.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
    if (a.place != b.place) return a.place > b.place;
    return a.arrival < b.arrival;
  });
  // The references were moved out above, so the list holds null pointers until this loop has
  // refilled it.
  for (std::size_t i = 0; i < keyed.size(); ++i) list.sceneGraph[i] = std::move(keyed[i].listener);
  list.sceneGraphDirty = false;
  list.sortedRevision = revision;
}

void EventDispatcher::refreshDrawOrder() {
  const std::uint64_t revision = Node::getSceneGraphRevision();
  if (drawOrderValid_ && drawOrderRevision_ == revision) return;
  drawOrder_.clear();
  if (Scene* scene = Director::getInstance().getRunningScene()) {
    std::size_t counter = 0;
    walkDrawOrder(scene, nodeListeners_, drawOrder_, counter);
  }
  drawOrderRevision_ = revision;
  drawOrderValid_ = true;
}

// Evaluated right before each call, so a listener that an earlier callback removed, disabled or
// paused no longer gets the same event.
bool EventDispatcher::isActive(const EventListener& listener) {
  if (!listener.registered_ || !listener.enabled_) return false;
  const Node* node = listener.node_;
  return node == nullptr || (node->isRunning() && !node->isPaused());
}

template <class Visit>
void EventDispatcher::forEachListener(const std::string& listenerId, Visit visit) {
  const auto found = lists_.find(listenerId);
  if (found == lists_.end()) return;
  ListenerList& list = found->second;
  // A nested event of the same kind must not reorder the list while an outer loop is indexing it,
  // so it runs with the order already there.
  if (list.inUse == 0) sortList(list);
  DispatchScope scope(*this);
  ++list.inUse;
  // The vectors keep their shape while in use: additions wait, removals only unregister.
  auto visitActive = [&visit](EventListener& listener) {
    return isActive(listener) && visit(listener);
  };
  std::size_t i = 0;
  bool stopped = false;
  // The index carries on into the last loop and so splits the fixed list at zero: with priorities
  // -5, -1 and 3, two listeners run before the scene-graph ones and one after.
  for (; !stopped && i < list.fixed.size() && list.fixed[i]->fixedPriority_ < 0; ++i) {
    stopped = visitActive(*list.fixed[i]);
  }
  for (std::size_t j = 0; !stopped && j < list.sceneGraph.size(); ++j) {
    stopped = visitActive(*list.sceneGraph[j]);
  }
  for (; !stopped && i < list.fixed.size(); ++i) stopped = visitActive(*list.fixed[i]);
  --list.inUse;
}

// --- dispatch --------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
  if (event == nullptr || !enabled_) return;
  // This scope spans the whole event. A touch event walks the lists once per touch and again for
  // all-at-once listeners, and without it a listener added during the first walk could join in
  // halfway.
  DispatchScope scope(*this);
  switch (event->getType()) {
    case Event::Type::TOUCH:
      dispatchTouchEvent(*static_cast<EventTouch*>(event));
      break;
    case Event::Type::KEYBOARD:
      dispatchKeyboardEvent(*static_cast<EventKeyboard*>(event));
      break;
    case Event::Type::CUSTOM:
      dispatchCustom(*static_cast<EventCustom*>(event));
      break;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives on the stack, so a listener must not keep its pointer after the callback
  // returns.
  EventCustom event(eventName);
  event.setUserData(userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom& event) {
  forEachListener(EventListenerCustom::listenerIdFor(event.getEventName()),
                  [&event](EventListener& base) {
                    auto& listener = static_cast<EventListenerCustom&>(base);
                    // Fixed-priority listeners have no node, so their current target is null.
                    event.setCurrentTarget(listener.node_);
                    if (listener.callback_)
                      callSafely(kTag, "custom event", listener.callback_, &event);
                    return event.isStopped();
                  });
}

void EventDispatcher::dispatchKeyPressed(KeyCode code) {
  // Emitted before dispatchEvent tests enabled_, so subscribers to this signal see keys even while
  // dispatching is disabled.
  keysHandedIn_.emit(code, true);
  EventKeyboard event(code, true);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyReleased(KeyCode code) {
  keysHandedIn_.emit(code, false);
  EventKeyboard event(code, false);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
  forEachListener(EventListenerKeyboard::kListenerId, [&event](EventListener& base) {
    auto& listener = static_cast<EventListenerKeyboard&>(base);
    event.setCurrentTarget(listener.node_);
    auto& callback = event.isPressed() ? listener.onKeyPressed : listener.onKeyReleased;
    if (callback) callSafely(kTag, "key", callback, event.getKeyCode(), &event);
    return event.isStopped();
  });
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
  // Starts with all touches, and dispatchOneByOne takes out the swallowed ones. The second phase
  // is skipped when nothing is left or the event was stopped.
  std::vector<Touch*> unswallowed = event.getTouches();
  dispatchOneByOne(event, unswallowed);
  if (!event.isStopped() && !unswallowed.empty()) dispatchAllAtOnce(event, unswallowed);
}

// Walks the listeners once per touch. A true result from onTouchBegan records a claim, and later
// moves, ends and cancels of that touch reach only listeners that hold one.
void EventDispatcher::dispatchOneByOne(EventTouch& event, std::vector<Touch*>& unswallowed) {
  const TouchCode code = event.getEventCode();
  for (Touch* touch : event.getTouches()) {
    bool swallowed = false;
    forEachListener(EventListenerTouchOneByOne::kListenerId, [&](EventListener& base) {
      auto& listener = static_cast<EventListenerTouchOneByOne&>(base);
      event.setCurrentTarget(listener.node_);
      bool claimed = false;
      if (code == TouchCode::BEGAN) {
        if (listener.onTouchBegan) {
          claimed = callSafely(kTag, "onTouchBegan", listener.onTouchBegan, touch, &event);
          // The callback may have removed its own listener, which cleared its claims; recording a
          // new one now would leave a claim on a dead registration.
          if (claimed && listener.registered_) listener.claimed_.emplace_back(touch);
        }
      } else {
        const auto held = std::find(listener.claimed_.begin(), listener.claimed_.end(), touch);
        if (held != listener.claimed_.end()) {
          claimed = true;
          // The claim is erased before the callback runs, because a callback that removes the
          // listener clears claimed_ and would invalidate the iterator.
          if (endsTouch(code)) listener.claimed_.erase(held);
          auto& callback = code == TouchCode::MOVED   ? listener.onTouchMoved
                           : code == TouchCode::ENDED ? listener.onTouchEnded
                                                      : listener.onTouchCancelled;
          if (callback) callSafely(kTag, "touch", callback, touch, &event);
        }
      }
      if (event.isStopped()) return true;
      // Swallowing ends the walk, so listeners further back do not see this touch. With touches 1
      // and 2 and only 1 swallowed, the all-at-once listeners receive just 2.
      swallowed = claimed && listener.registered_ && listener.swallowTouches_;
      return swallowed;
    });
    if (swallowed) std::erase(unswallowed, touch);
    if (event.isStopped()) return;
  }
}

void EventDispatcher::dispatchAllAtOnce(EventTouch& event, const std::vector<Touch*>& touches) {
  const TouchCode code = event.getEventCode();
  forEachListener(EventListenerTouchAllAtOnce::kListenerId, [&](EventListener& base) {
    auto& listener = static_cast<EventListenerTouchAllAtOnce&>(base);
    event.setCurrentTarget(listener.node_);
    auto& callback = code == TouchCode::BEGAN   ? listener.onTouchesBegan
                     : code == TouchCode::MOVED ? listener.onTouchesMoved
                     : code == TouchCode::ENDED ? listener.onTouchesEnded
                                                : listener.onTouchesCancelled;
    if (callback) callSafely(kTag, "touches", callback, touches, &event);
    return event.isStopped();
  });
}

// --- touches from the host -------------------------------------------------------

void EventDispatcher::handleTouchesBegan(std::span<const int> ids,
                                         std::span<const Vec2> windowPoints) {
  handleWindowTouches(TouchCode::BEGAN, ids, windowPoints);
}

void EventDispatcher::handleTouchesMoved(std::span<const int> ids,
                                         std::span<const Vec2> windowPoints) {
  handleWindowTouches(TouchCode::MOVED, ids, windowPoints);
}

void EventDispatcher::handleTouchesEnded(std::span<const int> ids,
                                         std::span<const Vec2> windowPoints) {
  handleWindowTouches(TouchCode::ENDED, ids, windowPoints);
}

void EventDispatcher::handleTouchesCancelled(std::span<const int> ids,
                                             std::span<const Vec2> windowPoints) {
  handleWindowTouches(TouchCode::CANCELLED, ids, windowPoints);
}

void EventDispatcher::handleWindowTouches(TouchCode code, std::span<const int> ids,
                                          std::span<const Vec2> windowPoints) {
  const Director& director = Director::getInstance();
  std::vector<Vec2> designPoints;
  designPoints.reserve(windowPoints.size());
  for (const Vec2& point : windowPoints) designPoints.push_back(director.convertToGL(point));
  dispatchTouches(code, ids, designPoints);
}

void EventDispatcher::dispatchTouches(TouchCode code, std::span<const int> ids,
                                      std::span<const Vec2> designPoints) {
  touchesHandedIn_.emit(code, ids, designPoints);
  if (!enabled_) return;
  // The shorter span decides; surplus ids or points are ignored.
  const std::size_t count = std::min(ids.size(), designPoints.size());
  std::vector<RefPtr<Touch>> touches;  // kept alive through the dispatch
  std::vector<Touch*> stale;           // began again without having ended
  for (std::size_t i = 0; i < count; ++i) {
    const auto found = activeTouches_.find(ids[i]);
    if (code == TouchCode::BEGAN) {
      if (found != activeTouches_.end()) stale.push_back(found->second);
      // During a transition no new touch starts. The check comes after the stale one is collected,
      // so that one is still cancelled, and touches already active go on moving and ending.
      if (Director::getInstance().isInTransition()) continue;
      RefPtr<Touch> touch = Touch::create();
      touch->begin(ids[i], designPoints[i]);
      touches.push_back(touch);
    } else if (found != activeTouches_.end()) {
      // Only active ids get here; a move or end for a touch that was ignored at its start is
      // dropped without an event.
      found->second->moveTo(designPoints[i]);
      touches.push_back(found->second);
    }
  }
  // Cancelling comes before the new touches are announced, so listeners see the old touch with an
  // id end before its successor begins.
  if (!stale.empty()) finishTouches(TouchCode::CANCELLED, stale);
  if (touches.empty()) return;
  std::vector<Touch*> raw(touches.begin(), touches.end());
  if (code == TouchCode::BEGAN) {
    // Stored before the dispatch, so that a callback which ends the touch by its id can find it.
    for (Touch* touch : raw) activeTouches_[touch->getId()] = touch;
    EventTouch event(code, raw);
    dispatchEvent(&event);
  } else if (endsTouch(code)) {
    finishTouches(code, raw);
  } else {
    EventTouch event(code, raw);
    dispatchEvent(&event);
  }
}

void EventDispatcher::finishTouches(TouchCode code, const std::vector<Touch*>& touches) {
  // These references keep the touches valid to the end of the method, as the claims and
  // activeTouches_ entries given up below may be the last others.
  std::vector<RefPtr<Touch>> kept(touches.begin(), touches.end());
  EventTouch event(code, touches);
  dispatchEvent(&event);
  // Claimers that were paused meanwhile got nothing; their claims end here all the same.
  if (const auto found = lists_.find(EventListenerTouchOneByOne::kListenerId);
      found != lists_.end()) {
    for (const auto& base : found->second.sceneGraph) forgetClaims(*base, touches);
    for (const auto& base : found->second.fixed) forgetClaims(*base, touches);
  }
  for (Touch* touch : touches) {
    const auto active = activeTouches_.find(touch->getId());
    // The pointer is compared as well as the id: a callback may have begun a new touch with the
    // same id, and that one has to stay.
    if (active != activeTouches_.end() && active->second.get() == touch)
      activeTouches_.erase(active);
  }
}

void EventDispatcher::forgetClaims(EventListener& base, const std::vector<Touch*>& touches) {
  auto& claimed = static_cast<EventListenerTouchOneByOne&>(base).claimed_;
  // Matches by object rather than by id, so a claim on a newer touch that reuses the id survives.
  std::erase_if(claimed, [&touches](const RefPtr<Touch>& touch) {
    return std::find(touches.begin(), touches.end(), touch.get()) != touches.end();
  });
}

}  // namespace eng
