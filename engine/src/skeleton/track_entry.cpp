/*
 * Setting the track time moves the event mark to the same time.
 */
#include "eng/skeleton/track_entry.h"

namespace eng {

void TrackEntry::setTrackTime(float seconds) {
  trackTime_ = seconds;
  eventsFiredTo_ = seconds;
}

float TrackEntry::getAnimationTime() const { return animation_->wrapTime(trackTime_, loop_); }

}  // namespace eng
