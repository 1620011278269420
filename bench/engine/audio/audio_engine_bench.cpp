// Audio by id on SDL's dummy driver (real-time mixing, no sound card): how
// long until a started sound reaches the mixed output, and what starting and
// stopping a sound costs on the main thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>

#include "audio/mix_tap.h"
#include "eng/audio/audio_engine.h"
#include "support/sound_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// Remembers when the mixer first produced a non-silent buffer.
class FirstSound {
 public:
  FirstSound() {
    eng::setMixTap([this](std::span<const std::int16_t> samples) {
      const bool silent =
          std::all_of(samples.begin(), samples.end(), [](auto s) { return s == 0; });
      const std::lock_guard lock(mutex_);
      if (silent) {
        sawSilence_ = true;
      } else if (!heard_) {
        heard_ = Clock::now();
      }
      changed_.notify_all();
    });
  }
  ~FirstSound() { eng::setMixTap({}); }
  FirstSound(const FirstSound&) = delete;
  FirstSound& operator=(const FirstSound&) = delete;

  // Forgets what was heard once the mixer has produced a silent buffer.
  void resetAfterSilence() {
    std::unique_lock lock(mutex_);
    sawSilence_ = false;
    changed_.wait(lock, [this] { return sawSilence_; });
    heard_.reset();
  }
  [[nodiscard]] Clock::time_point waitHeard() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return heard_.has_value(); });
    return *heard_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool sawSilence_ = false;                 // guarded by mutex_
  std::optional<Clock::time_point> heard_;  // guarded by mutex_
};

// The engine on the dummy driver with one short tone decoded; closed again afterwards.
struct PreloadedTone {
  PreloadedTone() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioEngine::instance().preload(path);
  }
  ~PreloadedTone() { eng::AudioEngine::end(); }
  PreloadedTone(const PreloadedTone&) = delete;
  PreloadedTone& operator=(const PreloadedTone&) = delete;

  test::SoundFiles files;
  const std::string path = files.tone("tone.wav", 200);
};

void BM_PlayToFirstMixedSample(benchmark::State& state) {
  const PreloadedTone preloaded;
  const std::string& tone = preloaded.path;
  auto& audio = eng::AudioEngine::instance();
  FirstSound first;
  // Starts land at a random point of the mixer's period, as a tap in the game would.
  std::minstd_rand random(7);
  std::uniform_int_distribution<int> offsetMicros(0, 11600);
  for (auto _ : state) {
    first.resetAfterSilence();
    std::this_thread::sleep_for(std::chrono::microseconds(offsetMicros(random)));
    const auto started = Clock::now();
    const int id = audio.play(tone, false, 1.0F, false);
    const auto heard = first.waitHeard();
    state.SetIterationTime(std::chrono::duration<double>(heard - started).count());
    audio.stop(id);
  }
}
BENCHMARK(BM_PlayToFirstMixedSample)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void BM_ThousandPlayStopPairs(benchmark::State& state) {
  const PreloadedTone preloaded;
  const std::string& tone = preloaded.path;
  auto& audio = eng::AudioEngine::instance();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) audio.stop(audio.play(tone, false, 1.0F, false));
  }
}
BENCHMARK(BM_ThousandPlayStopPairs)->Unit(benchmark::kMillisecond);

}  // namespace
