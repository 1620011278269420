#pragma once
// Small sound files for audio tests, written to a fresh temporary folder that
// is removed with the object.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace test {

class SoundFiles {
 public:
  static constexpr int kRate = 44100;

  SoundFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovira-sound-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~SoundFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SoundFiles(const SoundFiles&) = delete;
  SoundFiles& operator=(const SoundFiles&) = delete;

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // A mono 16-bit 440 Hz sine WAV of the given length and peak amplitude; returns its path.
  std::string tone(const std::string& name, int millis, int amplitude = 16000) {
    const auto frames = static_cast<std::size_t>(kRate) * static_cast<std::size_t>(millis) / 1000;
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      const double phase = 2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate;
      samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
    }
    return writeWav(name, samples);
  }

  // A file with the given bytes, e.g. one that no decoder accepts; returns its path.
  std::string bytes(const std::string& name, const std::string& content) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

 private:
  std::string writeWav(const std::string& name, const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string wav = "RIFF";
    appendLittle(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittle(wav, 16, 4);         // format chunk size
    appendLittle(wav, 1, 2);          // PCM
    appendLittle(wav, 1, 2);          // mono
    appendLittle(wav, kRate, 4);      // frames per second
    appendLittle(wav, kRate * 2, 4);  // bytes per second
    appendLittle(wav, 2, 2);          // bytes per frame
    appendLittle(wav, 16, 2);         // bits per sample
    wav += "data";
    appendLittle(wav, dataBytes, 4);
    for (const std::int16_t sample : samples) {
      appendLittle(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes(name, wav);
  }

  static void appendLittle(std::string& out, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }

  std::filesystem::path folder_;
};

}  // namespace test
