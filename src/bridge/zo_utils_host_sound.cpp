// ZoUtils: sound given back after a host activity (answer type 76).

#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"

void ZoUtils::restoreSoundAfterHost() {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  const int track = getBackgroundMusicId();
  if (!getIsBGMusicMute() && track != eng::AudioEngine::kInvalidId) {
    audio.setVolume(track, getBackgroundMusicVolume(), /*absolute=*/true);
  }
  if (!getIsEffectMute()) audio.setAllVolume(1.0F, track);
}
