/*
 * Builds and copies an interval action that is given nothing but a duration.
 */
#include "eng/action/delay_time.h"

namespace eng {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

bool DelayTime::init(float duration) {
  setDuration(duration);
  return true;
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

}  // namespace eng
