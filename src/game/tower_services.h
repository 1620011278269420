#pragma once
// The game services the tower reports to: sounds by key and analytics events. One place, so the
// floor and the manager name no service directly.

#include <string>

namespace tower {

// Plays the sound key ("Common:007") through the sound controller.
void playSound(const std::string& key);
// Sends the analytics event without a value.
void sendEvent(const std::string& event);

}  // namespace tower
