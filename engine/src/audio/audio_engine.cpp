/*
 * Hands out ids for playing sounds and maps them to a fixed number of mixer channels. voices_
 * leads from id to voice and channelIds_ from channel to id; the two must change together, which
 * removeVoice does when a voice ends. Sounds that end by themselves are noticed only when update
 * collects them, so play, pause, stop and the like run it first. Channels play chunks held by the
 * cache, so voices are halted before their chunk is dropped.
 */
#include "eng/audio/audio_engine.h"

#include <algorithm>
#include <utility>

#include "audio/audio_device.h"
#include "audio/sound_cache.h"
#include "eng/base/log.h"

namespace eng {
namespace {

std::unique_ptr<AudioEngine>& engineSlot() {
  static std::unique_ptr<AudioEngine> engine;
  return engine;
}

// NaN and negatives are silence.
float clampUnit(float value) { return value > 0.0F ? std::min(value, 1.0F) : 0.0F; }

}  // namespace

AudioEngine& AudioEngine::instance() {
  auto& engine = engineSlot();
  // Built on first use. After end() the next call makes a new engine, so a reference from before
  // must not be kept.
  if (!engine) engine.reset(new AudioEngine());
  return *engine;
}

void AudioEngine::end() { engineSlot().reset(); }

AudioEngine::AudioEngine()
    : device_(std::make_unique<AudioDevice>(kVoices)),
      cache_(std::make_unique<SoundCache>()),
      channelIds_(kVoices, kInvalidId) {}

AudioEngine::~AudioEngine() {
  stopAll();
  cache_->clear();
}

void AudioEngine::preload(const std::string& path) {
  if (device_->isOpen()) static_cast<void>(cache_->load(path, "preload"));
}

void AudioEngine::uncache(const std::string& path) {
  update();
  for (auto voice = voices_.begin(); voice != voices_.end();) {
    // haltVoice erases the entry, so the following one is taken first; erasing from a map leaves
    // other iterators valid.
    auto next = std::next(voice);
    if (voice->second.path == path) haltVoice(voice);
    voice = next;
  }
  cache_->remove(path);
}

void AudioEngine::uncacheAll() {
  stopAll();
  cache_->clear();
}

bool AudioEngine::isCached(const std::string& path) const { return cache_->contains(path); }

int AudioEngine::play(const std::string& path, bool loop, float volume, bool absolute) {
  update();
  if (!device_->isOpen()) return kInvalidId;
  // Loaded before a channel is taken, so a sound that fails to load does not cost another one its
  // voice.
  Mix_Chunk* chunk = cache_->load(path, "play");
  if (chunk == nullptr) return kInvalidId;
  const int channel = acquireChannel(path);
  if (channel == kInvalidId) return kInvalidId;

  const float requested = clampUnit(volume);
  if (!device_->play(channel, chunk, loop, appliedVolume(requested, absolute))) {
    log("AudioEngine", "%s: %s", "play",
        formatString("the mixer refused to start %s", path.c_str()).c_str());
    // No voice has been entered yet, so channelIds_ still shows the channel as free.
    device_->halt(channel);
    return kInvalidId;
  }
  const int id = nextId();
  voices_.emplace(id, Voice{channel, path, loop, requested, false, nextStartOrder_++});
  channelIds_[static_cast<std::size_t>(channel)] = id;
  return id;
}

void AudioEngine::pause(int id) {
  update();
  Voice* voice = findVoice(id);
  if (voice == nullptr || voice->paused) return;
  device_->pause(voice->channel);
  voice->paused = true;
}

void AudioEngine::resume(int id) {
  update();
  Voice* voice = findVoice(id);
  if (voice == nullptr || !voice->paused) return;
  device_->resume(voice->channel);
  voice->paused = false;
}

void AudioEngine::stop(int id) {
  update();
  if (const auto voice = voices_.find(id); voice != voices_.end()) haltVoice(voice);
}

AudioState AudioEngine::state(int id) {
  update();
  const Voice* voice = findVoice(id);
  if (voice == nullptr) return AudioState::kNone;
  return voice->paused ? AudioState::kPaused : AudioState::kPlaying;
}

void AudioEngine::setVolume(int id, float volume, bool absolute) {
  update();
  Voice* voice = findVoice(id);
  if (voice == nullptr) return;
  // The clamped request is remembered, but not whether it was absolute, so a later setAllVolume
  // scales it again.
  voice->requestedVolume = clampUnit(volume);
  device_->setVolume(voice->channel, appliedVolume(voice->requestedVolume, absolute));
}

void AudioEngine::pauseAllExcept(int exceptId) {
  for (const int id : idsExcept(exceptId)) pause(id);
}

void AudioEngine::resumeAllExcept(int exceptId) {
  for (const int id : idsExcept(exceptId)) resume(id);
}

void AudioEngine::stopAllExcept(int exceptId) {
  // idsExcept returns a copy, because stop erases from voices_ while this loop runs.
  for (const int id : idsExcept(exceptId)) stop(id);
}

void AudioEngine::setAllVolume(float value, int exceptId) {
  // Stored as well as applied, so sounds started later are scaled too. A request of 0.8 with 0.5
  // for all plays at 0.4.
  volumeAll_ = clampUnit(value);
  for (const int id : idsExcept(exceptId)) {
    const Voice* voice = findVoice(id);
    if (voice != nullptr) device_->setVolume(voice->channel, voice->requestedVolume * volumeAll_);
  }
}

void AudioEngine::update() {
  for (const int channel : device_->takeFinished()) {
    const int id = channelIds_[static_cast<std::size_t>(channel)];
    // A reported channel need not have a voice any more, so a failed lookup is simply skipped.
    if (const auto voice = voices_.find(id); voice != voices_.end()) removeVoice(voice);
  }
}

std::string AudioEngine::driverName() const { return device_->driverName(); }

AudioEngine::Voice* AudioEngine::findVoice(int id) {
  const auto voice = voices_.find(id);
  return voice == voices_.end() ? nullptr : &voice->second;
}

int AudioEngine::acquireChannel(const std::string& path) {
  const auto free = std::find(channelIds_.begin(), channelIds_.end(), kInvalidId);
  if (free != channelIds_.end()) return static_cast<int>(free - channelIds_.begin());

  // With no free channel, the oldest sound that does not loop gives way. Loops are not evicted, so
  // when they hold every channel the new sound is refused.
  auto oldest = voices_.end();
  for (auto voice = voices_.begin(); voice != voices_.end(); ++voice) {
    if (voice->second.loop) continue;
    // Compares the start order and not the id, because ids wrap around to 0 and a smaller one may
    // be newer.
    if (oldest == voices_.end() || voice->second.startOrder < oldest->second.startOrder) {
      oldest = voice;
    }
  }
  if (oldest == voices_.end()) {
    log("AudioEngine", "%s: %s", "play",
        formatString("every voice holds a looping sound, %s not started", path.c_str()).c_str());
    return kInvalidId;
  }
  // Read first, since haltVoice erases the voice that holds it.
  const int channel = oldest->second.channel;
  haltVoice(oldest);
  return channel;
}

int AudioEngine::nextId() {
  // INT_MAX is followed by 0, as adding 1 would overflow. After a wrap an id may still belong to a
  // long-running sound, so ids in use are skipped; there are no more of them than channels, so the
  // search ends.
  int id = kInvalidId;
  do {
    id = nextId_;
    nextId_ = nextId_ == INT_MAX ? 0 : nextId_ + 1;
  } while (voices_.contains(id));
  return id;
}

float AudioEngine::appliedVolume(float requested, bool absolute) const {
  return absolute ? requested : requested * volumeAll_;
}

void AudioEngine::removeVoice(std::map<int, Voice>::iterator voice) {
  // The channel number is stored in the voice, so the slot is freed before the entry is erased.
  channelIds_[static_cast<std::size_t>(voice->second.channel)] = kInvalidId;
  voices_.erase(voice);
}

void AudioEngine::haltVoice(std::map<int, Voice>::iterator voice) {
  // The halt also withdraws a pending end report for the channel; otherwise the next update could
  // take it for the end of a newer sound there.
  device_->halt(voice->second.channel);
  removeVoice(voice);
}

std::vector<int> AudioEngine::idsExcept(int exceptId) const {
  std::vector<int> ids;
  ids.reserve(voices_.size());
  for (const auto& [id, voice] : voices_) {
    if (id != exceptId) ids.push_back(id);
  }
  return ids;
}

}  // namespace eng
