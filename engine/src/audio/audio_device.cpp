/*
 * Opens SDL's audio and its mixer, plays chunks on numbered channels and collects which channels
 * ended. If the system device cannot be opened, a second try uses the dummy driver; if that fails
 * too, play returns false and the other calls leave the mixer alone. The mixer's callbacks are
 * plain functions without an object, so they reach the device through g_finished, which holds one
 * device at a time.
 */
#include "audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "audio/mix_tap.h"
#include "eng/base/log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// 512 frames is about 12 ms at 44.1 kHz: short enough for taps to sound at once.
constexpr int kBufferFrames = 512;

// The device whose channels the mixer reports on; the mixer's callbacks are process-wide.
FinishedChannels* g_finished = nullptr;

// The mixer may call this from its audio thread, so it just records the channel for a later fetch.
void onChannelFinished(int channel) {
  if (g_finished != nullptr) g_finished->push(channel);
}

void onPostMix(void* /*unused*/, Uint8* stream, int length) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  // The length is in bytes, while the tap takes 16-bit samples, the format asked for when opening.
  runMixTap(std::span(samples, static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

// 0..1 to the mixer's 0..128; anything else (negative, NaN) is silence.
int mixerVolume(float volume) {
  // Written as a negated comparison because NaN compares false with everything.
  if (!(volume > 0.0F)) return 0;
  if (volume >= 1.0F) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::AudioDevice(int channels) : channels_(channels), finished_(channels) {
  if (openWithDriver(nullptr)) return;
  log("AudioEngine", "%s: %s", "open device",
      formatString("no sound device (%s), using the dummy driver", SDL_GetError()).c_str());
  const bool dummyOpened = openWithDriver("dummy");
  // SDL reads the hint when audio starts up, so it has done its work by now; left in place, it
  // would force the dummy driver on a later start too.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!dummyOpened) {
    log("AudioEngine", "%s: %s", "open device",
        formatString("the dummy driver failed too (%s), sound is off", SDL_GetError()).c_str());
  }
}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::openWithDriver(const char* driver) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemUp_ = true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    // Gives back the subsystem started above, so the next try begins from a clean state.
    close();
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_AllocateChannels(channels_);
  g_finished = &finished_;
  Mix_ChannelFinished(onChannelFinished);
  Mix_SetPostMix(onPostMix, nullptr);
  open_ = true;
  driverName_ = SDL_GetCurrentAudioDriver();
  return true;
}

void AudioDevice::close() {
  if (open_) {
    Mix_HaltChannel(-1);
    // The callbacks are removed before the mixer closes, and g_finished is cleared last, when
    // nothing calls them any more.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    g_finished = nullptr;
    open_ = false;
  }
  if (subsystemUp_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }
}

bool AudioDevice::play(int channel, Mix_Chunk* chunk, bool loop, float volume) {
  if (!open_) return false;
  // A channel keeps the volume of its previous sound, so the new one is set before playing starts.
  Mix_Volume(channel, mixerVolume(volume));
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void AudioDevice::halt(int channel) {
  if (open_) Mix_HaltChannel(channel);
  // Halting also triggers the finished callback, so the release has to come after it to keep this
  // end from being reported.
  finished_.release(channel);
}

void AudioDevice::pause(int channel) {
  if (open_) Mix_Pause(channel);
}

void AudioDevice::resume(int channel) {
  if (open_) Mix_Resume(channel);
}

void AudioDevice::setVolume(int channel, float volume) {
  if (open_) Mix_Volume(channel, mixerVolume(volume));
}

}  // namespace eng
