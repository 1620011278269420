#pragma once
// Common: the game's shared services. This part is the one sound controller
// and the preload of the common sounds.

#include "sound/mu_audio_controller.h"
#include "sound/sound_template.h"

class Common {
 public:
  Common() = delete;

  // The one sound controller; lives for the whole process.
  static MuAudioControllerT<SoundTemplate> sound;

  // Preloads every sound of the group "Common", in key order.
  static void loadCommonEffect();
};
