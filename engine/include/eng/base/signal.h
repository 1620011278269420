#pragma once
// Signal<Args...>: calls every connected slot with the arguments, in the order the slots were
// connected. connect() hands back the Connection that keeps the slot: the slot is called while
// the connection lives and never again once it is destroyed or disconnected.
//
// During an emission slots may connect and disconnect freely: a disconnected slot (itself or
// another) is not called again, not even later in the same emission; a slot connected during
// an emission is first called by the next one. The signal may die before its connections (they
// end with it), even inside its own emission (the slots still to come are then skipped).
// Main thread only: nothing is locked.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "eng/base/connection.h"

namespace eng {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal();

  // An empty slot gives an empty connection.
  [[nodiscard]] Connection connect(Slot slot);
  void emit(Args... args);

 private:
  class Entry;
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;  // in the order of connection
    int emitting = 0;                             // nested emissions running now
    bool destroyed = false;
  };
  class EmitScope;
  static void dropDisconnected(State& state);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One slot. Its callable is let go as soon as it is disconnected and not running, so what it
// captured does not outlive the connection.
template <class... Args>
class Signal<Args...>::Entry final : public ConnectionLink {
 public:
  explicit Entry(Slot slot) : slot_(std::move(slot)) {}
  void disconnect() override {
    connected_ = false;
    if (calls_ == 0) slot_ = nullptr;
  }
  [[nodiscard]] bool connected() const override { return connected_; }
  void call(Args... args) {
    ++calls_;
    struct Done {
      Entry& entry;
      ~Done() {
        if (--entry.calls_ == 0 && !entry.connected_) entry.slot_ = nullptr;
      }
    } done{*this};
    slot_(args...);
  }

 private:
  Slot slot_;
  bool connected_ = true;
  int calls_ = 0;  // nested calls running now
};

// Counts an emission; the last one to end drops the disconnected slots.
template <class... Args>
class Signal<Args...>::EmitScope {
 public:
  explicit EmitScope(State& state) : state_(state) { ++state_.emitting; }
  ~EmitScope() {
    if (--state_.emitting == 0) dropDisconnected(state_);
  }
  EmitScope(const EmitScope&) = delete;
  EmitScope& operator=(const EmitScope&) = delete;

 private:
  State& state_;
};

template <class... Args>
Signal<Args...>::~Signal() {
  state_->destroyed = true;
  for (const std::shared_ptr<Entry>& entry : state_->entries) entry->disconnect();
}

template <class... Args>
Connection Signal<Args...>::connect(Slot slot) {
  if (!slot) return {};
  if (state_->emitting == 0) dropDisconnected(*state_);
  auto entry = std::make_shared<Entry>(std::move(slot));
  state_->entries.push_back(entry);
  return Connection(std::move(entry));
}

template <class... Args>
void Signal<Args...>::emit(Args... args) {
  // Held here, so a slot that destroys the signal does not pull the list from under the loop.
  const std::shared_ptr<State> state = state_;
  const EmitScope scope(*state);
  // Entries are only appended while an emission runs, so these indices stay valid.
  const std::size_t count = state->entries.size();
  for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
    const std::shared_ptr<Entry> entry = state->entries[i];
    if (entry->connected()) entry->call(args...);
  }
}

template <class... Args>
void Signal<Args...>::dropDisconnected(State& state) {
  std::erase_if(state.entries,
                [](const std::shared_ptr<Entry>& entry) { return !entry->connected(); });
}

}  // namespace eng
