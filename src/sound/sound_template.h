#pragma once
// SoundTemplate: a row of the sound table, which resolves a sound key such as
// "Common:003" to its files and to how they are played.

#include <string>
#include <vector>

#include "data/config_data_template.h"

struct SoundTemplate {
  std::string key;        // group and name joined by ":"
  std::string files;      // file paths joined by ":"; empty or blank means nothing to play
  std::string playMode;   // "Order", "NoRepetitionRandom", anything else plain random
  float duration = 0.0F;  // play-time limit in seconds; 0 plays to the end
  float delay = 0.0F;     // wait before the start in seconds
  bool loop = false;
  std::string blockedBy;  // sound keys joined by ","; none of them may be playing
  float volume = 1.0F;    // 0..1

  // The same rows in every language.
  [[nodiscard]] static std::vector<SoundTemplate> makeRows(const std::string& language);
};

using SoundTable = ConfigDataTemplate<SoundTemplate>;
