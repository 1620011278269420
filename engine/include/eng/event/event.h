#pragma once
// Event: what the dispatcher hands to listeners. Events live on the stack of
// the dispatch; listeners must not keep them.

namespace eng {

class Node;

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Type getType() const { return type_; }
  // No further listener gets this event.
  void stopPropagation() { stopped_ = true; }
  [[nodiscard]] bool isStopped() const { return stopped_; }
  // The node of the listener being called; null for fixed-priority listeners (non-owning).
  [[nodiscard]] Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 protected:
  explicit Event(Type type) : type_(type) {}

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

}  // namespace eng
