/*
 * Defines the shared sound controller and registers its common sounds; repeated calls skip keys
 * already recorded.
 */
#include "sound/common.h"

MuAudioControllerT<SoundTemplate> Common::sound;

void Common::loadCommonEffect() {
  for (const SoundTemplate* row : SoundTable::Lis("Common")) sound.preloadOne(row->key);
}
