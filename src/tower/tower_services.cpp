/*
 * Forwards each request to the sound controller, the analytics bridge or the achievement manager
 * and keeps no state of its own.
 */
#include "tower/tower_services.h"

#include "bridge/zo_utils.h"
#include "sound/common.h"

namespace tower {

void playSound(const std::string& key) { Common::sound.play(key); }

void sendEvent(const std::string& event) { ZoUtils::umengEvent0(event); }

void grantAchievement(AchieveCfg achievement) {
  AchievementManager* records = AchievementManager::getInstance();
  // An achievement already recorded is not written again, so repeated grants are harmless.
  if (!records->getAchievedByID(achievement)) records->setAchievedByID(achievement, true);
}

int countPlay() {
  AchievementManager* records = AchievementManager::getInstance();
  // The count includes the current play, so callers get the stored value after the increase.
  const int plays = records->getPlayCount() + 1;
  records->setPlayCount(plays);
  return plays;
}

}  // namespace tower
