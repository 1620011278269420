#include "sound/sound_template.h"

namespace {

// Every row of the game's table plays at once, to its end, never blocked, and never repeats a
// file twice in a row.
SoundTemplate row(const char* key, const char* files, bool loop, float volume) {
  return {key, files, "NoRepetitionRandom", 0.0F, 0.0F, loop, "", volume};
}

}  // namespace

std::vector<SoundTemplate> SoundTemplate::makeRows(const std::string& /*language*/) {
  return {
      row("Common:button", "sound/Common_button.mp3", false, 1.0F),
      row("Common:close", "sound/Common_close.mp3", false, 0.4F),
      row("Common:popup", "sound/Common_popup.mp3", false, 0.4F),
      row("BGM:001", "sound/BGM_001.mp3", false, 0.9F),
      row("Common:002", "", false, 1.0F),
      row("Common:003", "sound/Common_003_1.mp3:sound/Common_003_2.mp3:sound/Common_003_3.mp3",
          false, 0.3F),
      row("Common:005", "sound/Common_005_1.mp3:sound/Common_005_2.mp3:sound/Common_005_3.mp3",
          false, 0.2F),
      row("Common:006", "sound/Common_006_2.mp3:sound/Common_006_3.mp3", false, 1.0F),
      row("Common:007", "sound/Common_006_1.mp3", false, 1.0F),
      row("Common:009", " ", true, 1.0F),
      row("Common:010", "", false, 1.0F),
      row("Common:011", "sound/Common_011.mp3", false, 0.1F),
      row("Common:012", "sound/Common_012.mp3", false, 1.0F),
  };
}
