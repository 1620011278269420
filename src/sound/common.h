#pragma once
// Common: the game's shared services: the one sound controller, the preload of
// the common sounds and the names of the screens by their registry number.

#include <map>
#include <string>

#include "sound/mu_audio_controller.h"
#include "sound/sound_template.h"

class Common {
 public:
  Common() = delete;

  // The one sound controller; lives for the whole process.
  static MuAudioControllerT<SoundTemplate> sound;

  // Preloads every sound of the group "Common", in key order.
  static void loadCommonEffect();

  // The screen's registered name, else "P" and the number in three digits (21: "P021").
  [[nodiscard]] static std::string getGameName(int gameNumber);
  // The number whose name it is, else the number written after the name's first character.
  [[nodiscard]] static int getGameNumber(const std::string& gameName);

 private:
  // Names of the screens by number, filled on first use.
  static const std::map<int, std::string>& gameNames();
};
