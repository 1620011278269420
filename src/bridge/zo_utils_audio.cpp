/*
 * Plays one looping background track and separate sound effects through AudioEngine, and keeps a
 * mute switch for each of the two in UserDefault. Effects are registered first with addEffect,
 * which fills two parallel vectors; playing by key finds an index in the key vector and takes the
 * path at that index from the other. The engine id of the music is shared state: the calls for all
 * effects pass it along so that the music is left out. Mute switches are read on first use and
 * then served from their cached values.
 */
#include <algorithm>
#include <cstdarg>

#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"

using eng::AudioEngine;
using eng::AudioState;

// -1 means not read from the store yet; after that the value is 0 or 1. s_effectMute works the
// same way.
int ZoUtils::s_bgMusicMute = -1;
int ZoUtils::s_effectMute = -1;
int ZoUtils::s_bgMusicEffectId = AudioEngine::kInvalidId;
// The volume asked for, kept apart from the muted 0 so that unmuting can bring it back.
float ZoUtils::s_bgMusicVolume = 1.0F;
// Set by playBackgroundMusic and cleared by stopBackgroundMusic; pausing leaves it true.
bool ZoUtils::s_bgMusicIsPlaying = false;
std::string ZoUtils::s_currentBGMusic;
// Entry i here belongs to entry i of s_effectVector, so both must be filled and cleared together.
std::vector<std::string> ZoUtils::s_effectKeyVector;
std::vector<std::string> ZoUtils::s_effectVector;

namespace {

constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

AudioEngine& audio() { return AudioEngine::instance(); }

// A mute switch read lazily from the settings store into its cached value.
bool readSwitch(int& cached, const char* key) {
  // A key that was never stored reads as 0, which means not muted.
  if (cached == -1) cached = eng::UserDefault::getInstance().getIntegerForKey(key, 0);
  return cached == 1;
}

// Stores and writes through a changed switch; false when it already had that value.
bool writeSwitch(int& cached, const char* key, bool on) {
  const int value = on ? 1 : 0;
  // An unread switch holds -1, which differs from 0 and 1, so a first write goes to the store even
  // if the same value is already there.
  if (value == cached) return false;
  cached = value;
  auto& store = eng::UserDefault::getInstance();
  store.setIntegerForKey(key, value);
  store.flush();
  return true;
}

}  // namespace

bool ZoUtils::getIsBGMusicMute() { return readSwitch(s_bgMusicMute, kMusicMuteKey); }

void ZoUtils::setIsBGMusicMute(bool mute) {
  if (!writeSwitch(s_bgMusicMute, kMusicMuteKey, mute)) return;
  if (s_bgMusicIsPlaying && s_bgMusicEffectId != AudioEngine::kInvalidId) {
    // Muted music keeps running at volume 0, so unmuting does not restart the track.
    audio().setVolume(s_bgMusicEffectId, mute ? 0.0F : s_bgMusicVolume, true);
  }
}

bool ZoUtils::getIsEffectMute() { return readSwitch(s_effectMute, kEffectMuteKey); }

void ZoUtils::setIsEffectMute(bool mute) {
  if (!writeSwitch(s_effectMute, kEffectMuteKey, mute)) return;
  // The music has its own switch, so its id is passed along with the new volume.
  audio().setAllVolume(mute ? 0.0F : 1.0F, s_bgMusicEffectId);
}

int ZoUtils::playBackgroundMusic(const std::string& path, float volume) {
  // Asking for the current track again returns its id and leaves it as it is: a new volume is not
  // applied and a paused track is not resumed.
  if (path == s_currentBGMusic && isEffectPlayingOrPaused(s_bgMusicEffectId)) {
    return s_bgMusicEffectId;
  }
  s_currentBGMusic = path;
  s_bgMusicIsPlaying = true;
  s_bgMusicVolume = volume;
  const float applied = getIsBGMusicMute() ? 0.0F : volume;
  // The old track must be stopped before its id is overwritten, or nothing here could reach it any
  // more.
  if (s_bgMusicEffectId != AudioEngine::kInvalidId) audio().stop(s_bgMusicEffectId);
  s_bgMusicEffectId = audio().play(path, true, applied, true);
  return s_bgMusicEffectId;
}

void ZoUtils::stopBackgroundMusic() {
  // The id is needed for the stop, so it is reset only afterwards.
  if (s_bgMusicEffectId != AudioEngine::kInvalidId) audio().stop(s_bgMusicEffectId);
  s_bgMusicEffectId = AudioEngine::kInvalidId;
  s_bgMusicIsPlaying = false;
  s_currentBGMusic.clear();
}

void ZoUtils::setBackgroundMusicVolume(float volume) {
  // Stored even while muted; setIsBGMusicMute applies it when the music is unmuted.
  s_bgMusicVolume = volume;
  if (!getIsBGMusicMute() && s_bgMusicEffectId != AudioEngine::kInvalidId) {
    audio().setVolume(s_bgMusicEffectId, volume, true);
  }
}

float ZoUtils::getBackgroundMusicVolume() { return s_bgMusicVolume; }

void ZoUtils::pauseBackgroundMusic() {
  if (s_bgMusicEffectId != AudioEngine::kInvalidId) audio().pause(s_bgMusicEffectId);
}

void ZoUtils::resumeBackgroundMusic() {
  if (s_bgMusicEffectId != AudioEngine::kInvalidId) audio().resume(s_bgMusicEffectId);
}

int ZoUtils::getBackgroundMusicId() { return s_bgMusicEffectId; }

// Pauses the music as well, unlike pauseAllEffect; resumeSound is its counterpart.
void ZoUtils::pauseSound3x() { audio().pauseAll(); }

void ZoUtils::resumeSound() { audio().resumeAll(); }

void ZoUtils::stopEffect(int id) { audio().stop(id); }

void ZoUtils::pauseEffect(int id) { audio().pause(id); }

void ZoUtils::resumeEffect(int id) { audio().resume(id); }

void ZoUtils::stopAllEffect() { audio().stopAllExcept(s_bgMusicEffectId); }

void ZoUtils::pauseAllEffect() { audio().pauseAllExcept(s_bgMusicEffectId); }

void ZoUtils::resumeAllEffect() { audio().resumeAllExcept(s_bgMusicEffectId); }

bool ZoUtils::isEffectPlaying(int id) {
  const AudioState state = audio().state(id);
  // A sound that is still starting counts as playing, so a check right after play does not take it
  // for finished.
  return state == AudioState::kStarting || state == AudioState::kPlaying;
}

bool ZoUtils::isEffectPaused(int id) { return audio().state(id) == AudioState::kPaused; }

bool ZoUtils::isEffectPlayingOrPaused(int id) { return audio().state(id) != AudioState::kNone; }

void ZoUtils::addEffect(const std::string& key, const std::string& path) {
  // A missing file is only logged and registers nothing, so its key later gives index -1.
  if (!eng::FileUtils::getInstance().isFileExist(path)) {
    eng::log("ZoUtils", "%s: %s", "WARNING addEffect",
             eng::formatString("Not found sound file: %s", path.c_str()).c_str());
    return;
  }
  s_effectKeyVector.push_back(key);
  s_effectVector.push_back(path);
  audio().preload(path);
}

void ZoUtils::addEffect(const std::string& path) { addEffect(getEffectKeyOfPath(path), path); }

void ZoUtils::addEffectOnce(const std::string& path) {
  // Compares keys, not paths: after "a/click.mp3", "b/click.ogg" has the same key "click" and is
  // not added.
  if (getEffectIndexByKey(getEffectKeyOfPath(path)) == -1) addEffect(path);
}

std::string ZoUtils::getEffectKeyOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts at the last dot only, so "snd/a.b.mp3" gives "a.b". Without a dot rfind returns npos and
  // the whole name is kept.
  return name.substr(0, name.rfind('.'));
}

int ZoUtils::getEffectIndexByKey(const std::string& key) {
  const auto found = std::find(s_effectKeyVector.begin(), s_effectKeyVector.end(), key);
  return found == s_effectKeyVector.end() ? -1
                                          : static_cast<int>(found - s_effectKeyVector.begin());
}

std::string ZoUtils::getEffectFileNameByKey(const std::string& key) {
  const int index = getEffectIndexByKey(key);
  return index == -1 ? std::string() : s_effectVector[static_cast<std::size_t>(index)];
}

int ZoUtils::playEffect(const std::string& key, bool loop, float volume) {
  // An unknown key travels on as -1 and is turned into kInvalidId by playEffectForceByIndex.
  return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int ZoUtils::playEffectByIndex(int index, bool loop, float volume) {
  // Muting does not skip the call below: the sound is still handed to the engine and the caller
  // gets the engine's id.
  if (getIsEffectMute()) audio().setAllVolumeValue(0.0F);
  return playEffectForceByIndex(index, loop, volume);
}

int ZoUtils::playEffectForce(const std::string& key, bool loop, float volume) {
  return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int ZoUtils::playEffectForceByIndex(int index, bool loop, float volume) {
  // Catches both the -1 of a failed lookup and an index kept from before the vectors were cleared.
  if (index < 0 || static_cast<std::size_t>(index) >= s_effectVector.size()) {
    return AudioEngine::kInvalidId;
  }
  return audio().play(s_effectVector[static_cast<std::size_t>(index)], loop, volume, false);
}

void ZoUtils::releaseEffect(const std::string& path) { audio().uncache(path); }

void ZoUtils::releaseEffectByKey(const std::string& key) {
  const std::string path = getEffectFileNameByKey(key);
  // Only the engine's cached data is released; key and path stay registered, so the effect can
  // still be played by key.
  if (!path.empty()) audio().uncache(path);
}

void ZoUtils::clearAllEffectExcept(const std::vector<std::string>& keptPaths) {
  for (const std::string& path : s_effectVector) {
    if (std::find(keptPaths.begin(), keptPaths.end(), path) == keptPaths.end()) {
      audio().uncache(path);
    }
  }
  // The registration is emptied for the kept paths too. They merely stay cached, and must be added
  // again before they can be played by key.
  s_effectKeyVector.clear();
  s_effectVector.clear();
}

void ZoUtils::clearAllEffectExcept(const char* keptPath, ...) {
  std::vector<std::string> keptPaths;
  va_list rest;
  va_start(rest, keptPath);
  // The list must end with a null const char*. A null first argument gives an empty list, which
  // clears everything.
  for (const char* path = keptPath; path != nullptr; path = va_arg(rest, const char*)) {
    keptPaths.emplace_back(path);
  }
  va_end(rest);
  clearAllEffectExcept(keptPaths);
}

// The explicit vector type selects the vector overload instead of the variadic one.
void ZoUtils::clearEffect() { clearAllEffectExcept(std::vector<std::string>()); }

void ZoUtils::clearAllEffect() { clearAllEffectExcept(std::vector<std::string>()); }

// Forgets the state without telling the engine, so music still running would go on without a known
// id; stop it first. The -1 values make the next mute query read the store again.
void ZoUtils::resetAudioState() {
  s_bgMusicMute = -1;
  s_effectMute = -1;
  s_bgMusicEffectId = AudioEngine::kInvalidId;
  s_bgMusicVolume = 1.0F;
  s_bgMusicIsPlaying = false;
  s_currentBGMusic.clear();
  s_effectKeyVector.clear();
  s_effectVector.clear();
}
