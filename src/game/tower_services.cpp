/*
 * Passes sound keys and event names straight on, keeping no state itself.
 */
#include "game/tower_services.h"

#include "bridge/zo_utils.h"
#include "sound/common.h"

namespace tower {

void playSound(const std::string& key) { Common::sound.play(key); }

void sendEvent(const std::string& event) { ZoUtils::umengEvent0(event); }

}  // namespace tower
