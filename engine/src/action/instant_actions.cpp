/*
 * These actions do their whole work in update and ignore its progress argument, so the effect
 * happens on each call and not just at the end. They count on one update per run, which is what
 * Sequence and Spawn give to children without duration. Settings passed to create are stored by
 * init and handed on again by clone.
 */
#include "eng/action/instant_actions.h"

#include <utility>

#include "eng/action/action_target.h"

namespace eng {

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float /*t*/) { getTarget()->setVisible(true); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float /*t*/) { getTarget()->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Flips whatever state it finds, so a second update in the same run would undo the first.
void ToggleVisibility::update(float /*t*/) {
  ActionTarget* target = getTarget();
  target->setVisible(!target->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}

Place* Place::clone() const { return create(position_); }
void Place::update(float /*t*/) { getTarget()->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  return true;
}

// Copies the function object, so state it captured by value is separate in the clone.
CallFunc* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float /*t*/) {
  // Calling an empty std::function would throw, so an empty one counts as nothing to do.
  if (function_) function_();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float /*t*/) { getTarget()->removeFromParentAndCleanup(cleanup_); }

}  // namespace eng
