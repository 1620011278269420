#pragma once
// EventListener: the callbacks of one receiver, registered with the
// EventDispatcher either for a node (scene-graph priority) or with a fixed
// priority. The dispatcher retains registered listeners.

#include <cstdint>
#include <string>

#include "eng/base/ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

  [[nodiscard]] Type getType() const { return type_; }
  // A disabled listener receives nothing until enabled again.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  [[nodiscard]] bool isRegistered() const { return registered_; }
  // The node of a scene-graph listener; null for fixed priority (non-owning).
  [[nodiscard]] Node* getAssociatedNode() const { return node_; }
  // 0 for scene-graph listeners.
  [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }
  // The name of the list the listener belongs to (one per type; per name for custom events).
  [[nodiscard]] virtual std::string getListenerId() const = 0;

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;

  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  bool listed_ = false;  // held in a dispatcher list (removal may be pending)
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  std::uint64_t arrival_ = 0;  // keeps equal priorities in the order of registration
};

}  // namespace eng
