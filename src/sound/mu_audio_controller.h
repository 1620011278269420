#pragma once
// MuAudioControllerT: the sound controller. Game code names a sound key; the
// controller resolves it through the row type's configuration table to one of
// the row's files, chosen by the row's play mode, and plays it as an effect
// (with the row's volume, loop, start delay and play-time limit) or as the
// background music. Row types give key, files, playMode, duration, delay,
// loop, blockedBy and volume, and a ConfigDataTemplate<Row> table.

#include <string>

#include "bridge/zo_utils.h"
#include "data/config_data_template.h"
#include "sound/mu_audio_controller_base.h"

template <class Row>
class MuAudioControllerT : public MuAudioControllerBase {
 public:
  using Table = ConfigDataTemplate<Row>;

  MuAudioControllerT() = default;

  // Plays the key as its row says; -1 for a key the table does not have.
  int play(const std::string& key) {
    const Row* row = Table::Tem(key);
    if (row == nullptr) return -1;
    return play(key, row->duration, row->delay, row->loop, row, row->volume);
  }

  // Plays the key with these settings (row null: looked up). Returns the id of the effect
  // started, or with a delay the key's previous id; -1 when blocked, unknown or unplayable.
  int play(const std::string& key, float duration, float delay, bool loop, const Row* row,
           float volume) {
    startTicking();
    if (row == nullptr) row = Table::Tem(key);
    if (row == nullptr || isBlocked(row->blockedBy)) return -1;
    preloadOne(key);
    return start(key, getSoundFilePath(key, row), duration, delay, loop, volume);
  }

  // Hands one of the key's files to the background-music player, which keeps a track that
  // already plays; a volume of -1 means the row's volume. Nothing is preloaded or recorded.
  void playBackgroundMusic(const std::string& key, float volume) {
    const Row* row = Table::Tem(key);
    if (row == nullptr) return;
    ZoUtils::playBackgroundMusic(getSoundFilePath(key, row),
                                 volume == -1.0F ? row->volume : volume);
  }

  // Registers every file of the key with the audio layer, once per key.
  void preloadOne(const std::string& key) {
    if (hasConParam(key)) return;
    const Row* row = Table::Tem(key);
    if (row == nullptr) return;
    getFreeConParam(key);
    registerFiles(row->files);
  }

  // One file of the key, chosen by its play mode (row null: looked up); "" for an unknown key.
  std::string getSoundFilePath(const std::string& key, const Row* row) {
    if (row == nullptr) row = Table::Tem(key);
    return row == nullptr ? std::string() : chooseFile(key, row->files, row->playMode);
  }
};
