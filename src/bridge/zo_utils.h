#pragma once
// ZoUtils: the game's utilities as static members only. This part is the
// audio state: the two persisted mute switches, the one background track,
// all-sound pause and resume, effects by id and the registry that maps short
// effect keys (file names without folder and extension) to sound files.
// Main thread only. Ids are the engine's sound ids; -1 means none.

#include <string>
#include <vector>

class ZoUtils {
 public:
  ZoUtils() = delete;

  // Mute switches, read from the settings store on first use and written through at once
  // ("isBGMusicMute", "isEffectMute"; absent reads as not muted).
  static bool getIsBGMusicMute();
  // Muting silences the background track; unmuting gives it back its requested volume.
  static void setIsBGMusicMute(bool mute);
  static bool getIsEffectMute();
  // Silences or restores every sound but the background track, and effects started later.
  static void setIsEffectMute(bool mute);

  // Starts the file as the looping background track, never scaled by the effect factor; the
  // same path while its track still plays keeps that track. Returns the track's id.
  static int playBackgroundMusic(const std::string& path, float volume);
  static void stopBackgroundMusic();
  // The requested track volume, kept while music is muted and applied once it is not.
  static void setBackgroundMusicVolume(float volume);
  static float getBackgroundMusicVolume();
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  static int getBackgroundMusicId();

  // Pauses or resumes every sound, music included.
  static void pauseSound3x();
  static void resumeSound();

  static void stopEffect(int id);
  static void pauseEffect(int id);
  static void resumeEffect(int id);
  // Act on every sound but the background track.
  static void stopAllEffect();
  static void pauseAllEffect();
  static void resumeAllEffect();
  static bool isEffectPlaying(int id);  // starting or playing
  static bool isEffectPaused(int id);
  static bool isEffectPlayingOrPaused(int id);

  // Registers an existing file under the key and preloads it; a missing file is logged and
  // not registered. Keys may repeat; lookups find the first entry.
  static void addEffect(const std::string& key, const std::string& path);
  static void addEffect(const std::string& path);
  // Registers the file unless an entry with its key exists.
  static void addEffectOnce(const std::string& path);
  // The file name without folder and extension: "sound/Common_003_1.mp3" gives "Common_003_1".
  static std::string getEffectKeyOfPath(const std::string& path);
  static int getEffectIndexByKey(const std::string& key);
  static std::string getEffectFileNameByKey(const std::string& key);

  // Starts a registered effect scaled by the effect factor, first zeroing the factor while
  // effects are muted; -1 for an unknown key or index.
  static int playEffect(const std::string& key, bool loop, float volume);
  static int playEffectByIndex(int index, bool loop, float volume);
  // The same without consulting the mute switch.
  static int playEffectForce(const std::string& key, bool loop, float volume);
  static int playEffectForceByIndex(int index, bool loop, float volume);

  // Drop decoded files from the engine's cache; the registry keeps its entries.
  static void releaseEffect(const std::string& path);
  static void releaseEffectByKey(const std::string& key);
  // Drops every registered file not in the list from the cache, then empties the registry.
  static void clearAllEffectExcept(const std::vector<std::string>& keptPaths);
  // The same with the kept paths as C strings ended by null; a null first one keeps none.
  static void clearAllEffectExcept(const char* keptPath, ...);
  static void clearEffect();
  static void clearAllEffect();

  // Forgets the audio state as a new process would have it (for hosts and tests).
  static void resetAudioState();

 private:
  static int s_bgMusicMute;        // -1 not yet read, 0 off, 1 on
  static int s_effectMute;         // -1 not yet read, 0 off, 1 on
  static int s_bgMusicEffectId;    // id of the background track, -1 none
  static float s_bgMusicVolume;    // requested track volume, kept while muted
  static bool s_bgMusicIsPlaying;  // a track was started and not stopped
  static std::string s_currentBGMusic;
  static std::vector<std::string> s_effectKeyVector;  // in registration order
  static std::vector<std::string> s_effectVector;     // paths, parallel to the keys
};
