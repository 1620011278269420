/*
 * Runs an inner action on a scaled clock: each step hands it dt times the speed, so at speed 2 a
 * 3-second action ends after 1.5 seconds.
 */
#include "eng/action/speed.h"

namespace eng {

Speed* Speed::create(ActionInterval* action, float speed) {
  return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
  setSpeed(speed);
  return initWrapper("Speed::create", action);
}

Speed* Speed::clone() const { return create(getInnerAction()->clone(), speed_); }
void Speed::step(float dt) { getInnerAction()->step(dt * speed_); }
bool Speed::isDone() const { return getInnerAction()->isDone(); }

}  // namespace eng
