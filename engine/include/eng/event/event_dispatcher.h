#pragma once
// EventDispatcher: delivers touches, keys and custom events to listeners.
//
// Reached as EventDispatcher::getInstance() (the event module sits above the
// scene module, so the director cannot own it). Hosts feed it window
// coordinates; touches arrive in design coordinates.
//
// Order within one kind of listener: fixed priority < 0 (lower first), then
// scene-graph listeners front-most first (reverse drawing order of the running
// scene: higher global z first, then later in the tree walk), then fixed
// priority > 0 (lower first). Equal priorities keep the order of registration.
// The scene-graph order is recomputed when the tree changed.
//
// Who receives: an enabled listener whose node (scene-graph listeners) is
// running and not paused. Visibility does not matter: a listener of an
// invisible node still receives touches; touch code checks visibility itself.
// A listener whose node is destroyed is removed at once. While a transition
// runs no new touch begins (touches already down still move and end).
//
// During a dispatch, listeners may be added and removed: an added one takes
// effect from the next event, a removed one gets nothing more.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/connection.h"
#include "eng/base/ref_ptr.h"
#include "eng/base/signal.h"
#include "eng/base/vec2.h"
#include "eng/event/event_custom.h"
#include "eng/event/event_keyboard.h"
#include "eng/event/event_listener.h"
#include "eng/event/event_touch.h"

namespace eng {

class EventListenerCustom;
class Node;

class EventDispatcher {
 public:
  static EventDispatcher& getInstance();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // --- listeners -------------------------------------------------------------
  // Registers a listener for the node (not retained); refused with a log line (false) when it
  // is already registered or either is null.
  bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Registers a listener bound to no node; priority 0 is refused (it means scene graph).
  bool addEventListenerWithFixedPriority(EventListener* listener, int priority);
  // The same registrations, ended when the returned connection ends; a refused one gives an
  // empty connection. The connection ends only its own registration: once the listener was
  // removed and registered again by someone else, it no longer touches it.
  [[nodiscard]] Connection connectEventListenerWithSceneGraphPriority(EventListener* listener,
                                                                      Node* node);
  [[nodiscard]] Connection connectEventListenerWithFixedPriority(EventListener* listener,
                                                                 int priority);
  // A fixed-priority (1) listener for the custom event of that name.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
  // The same listener, removed when the returned connection ends.
  [[nodiscard]] Connection connectCustomEvent(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeCustomEventListeners(const std::string& eventName);
  void removeAllEventListeners();
  // Gives a registered listener a fixed priority (a scene-graph one leaves its node). Touches
  // it holds stay held; the new order applies from the next event.
  void setPriority(EventListener* listener, int fixedPriority);
  // Puts a registered listener in scene-graph order for the node, as setPriority does.
  void setSceneGraphPriority(EventListener* listener, Node* node);
  // A disabled dispatcher delivers nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  // Every touch and key handed to the dispatcher, in design coordinates, before it is
  // dispatched: what a recorder of a run needs to play the run again. reset() keeps the slots.
  using TouchesSignal = Signal<EventTouch::EventCode, std::span<const int>, std::span<const Vec2>>;
  [[nodiscard]] TouchesSignal& touchesHandedIn() { return touchesHandedIn_; }
  [[nodiscard]] Signal<KeyCode, bool>& keysHandedIn() { return keysHandedIn_; }

  // --- dispatch --------------------------------------------------------------
  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
  void dispatchKeyPressed(KeyCode code);
  void dispatchKeyReleased(KeyCode code);
  // Host entry points: touch ids with points in window pixels (origin top-left).
  // Pairs beyond the shorter of the two spans are ignored.
  void handleTouchesBegan(std::span<const int> ids, std::span<const Vec2> windowPoints);
  void handleTouchesMoved(std::span<const int> ids, std::span<const Vec2> windowPoints);
  void handleTouchesEnded(std::span<const int> ids, std::span<const Vec2> windowPoints);
  void handleTouchesCancelled(std::span<const int> ids, std::span<const Vec2> windowPoints);
  // As above with design coordinates (scripted input).
  void dispatchTouches(EventTouch::EventCode code, std::span<const int> ids,
                       std::span<const Vec2> designPoints);

  // Drops every listener and every touch that is down (tests, shutdown).
  void reset();

 private:
  struct ListenerList {
    std::vector<RefPtr<EventListener>> fixed;       // by priority, then arrival
    std::vector<RefPtr<EventListener>> sceneGraph;  // front-most first
    bool fixedDirty = false;
    bool sceneGraphDirty = false;
    std::uint64_t sortedRevision = 0;
    bool hasRemoved = false;
    int inUse = 0;  // dispatches walking this list right now
  };
  class DispatchScope;
  class ListenerLink;

  EventDispatcher();

  bool addListener(EventListener* listener, Node* node, int priority, const char* operation);
  void insertListener(EventListener* listener);
  // Moves a listener whose mode changed to the list of its new mode, now or after the dispatch.
  void relist(EventListener* listener);
  void moveToModeList(EventListener* listener);
  void bindNode(EventListener* listener, Node* node);
  void unbindNode(EventListener* listener);
  void unregister(EventListener* listener);
  void compact();
  void sortList(ListenerList& list);
  void refreshDrawOrder();
  [[nodiscard]] static bool isActive(const EventListener& listener);
  // Calls visit(listener) in dispatch order until it returns true.
  template <class Visit>
  void forEachListener(const std::string& listenerId, Visit visit);

  void dispatchTouchEvent(EventTouch& event);
  void dispatchOneByOne(EventTouch& event, std::vector<Touch*>& unswallowed);
  void dispatchAllAtOnce(EventTouch& event, const std::vector<Touch*>& touches);
  void dispatchKeyboardEvent(EventKeyboard& event);
  void dispatchCustom(EventCustom& event);
  void handleWindowTouches(EventTouch::EventCode code, std::span<const int> ids,
                           std::span<const Vec2> windowPoints);
  // Dispatches the last phase of the touches and forgets them.
  void finishTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches);
  static void forgetClaims(EventListener& listener, const std::vector<Touch*>& touches);

  std::unordered_map<std::string, ListenerList> lists_;
  std::unordered_map<Node*, std::vector<EventListener*>> nodeListeners_;
  std::vector<RefPtr<EventListener>> pendingAdds_;
  std::vector<RefPtr<EventListener>> pendingMoves_;
  std::unordered_map<const Node*, std::size_t> drawOrder_;
  std::uint64_t drawOrderRevision_ = 0;
  bool drawOrderValid_ = false;
  std::unordered_map<int, RefPtr<Touch>> activeTouches_;
  std::uint64_t nextArrival_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
  TouchesSignal touchesHandedIn_;
  Signal<KeyCode, bool> keysHandedIn_;
  Connection nodeDestroyed_;  // drops the listeners of a destroyed node
};

}  // namespace eng
