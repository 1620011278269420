#pragma once
// The game services the tower reports to: sounds by key, analytics events and the
// achievement records. One place, so the floor and the manager name no service directly.

#include <string>

#include "data/achievement_manager.h"

namespace tower {

// Plays the sound key ("Common:007") through the sound controller.
void playSound(const std::string& key);
// Sends the analytics event without a value.
void sendEvent(const std::string& event);
// Marks the achievement as reached unless it already is.
void grantAchievement(AchieveCfg achievement);
// Adds one to the play count and returns the new count.
int countPlay();

}  // namespace tower
