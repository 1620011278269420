#pragma once
// The instant actions: visibility, placing, calling a function and removing
// the target from its parent.

#include <functional>

#include "eng/action/action_instant.h"
#include "eng/base/vec2.h"

namespace eng {

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  [[nodiscard]] Show* clone() const override;
  [[nodiscard]] ActionInstant* reverse() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  [[nodiscard]] Hide* clone() const override;
  [[nodiscard]] ActionInstant* reverse() const override;
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  [[nodiscard]] ToggleVisibility* clone() const override;
  [[nodiscard]] ToggleVisibility* reverse() const override { return clone(); }
  void update(float t) override;
};

// Sets the position at once.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  [[nodiscard]] Place* clone() const override;
  void update(float t) override;

 private:
  Vec2 position_;
};

// Calls a function; a call has no direction, so it is its own reverse.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  [[nodiscard]] CallFunc* clone() const override;
  [[nodiscard]] CallFunc* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  std::function<void()> function_;
};

// Removes the target from its parent, by default with cleanup (which stops
// the target's actions, this one and the sequence it is in included).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  [[nodiscard]] RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace eng
