#pragma once
// Decoded sounds by path, found through the engine's file search paths. A
// sound is decoded once, on its first preload or play, and kept until it is
// uncached.

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

class SoundCache {
 public:
  SoundCache() = default;
  ~SoundCache();
  SoundCache(const SoundCache&) = delete;
  SoundCache& operator=(const SoundCache&) = delete;

  // The decoded sound of the file, decoding it on first use; null (after one log line naming
  // the operation) when the file is missing or cannot be decoded. Owned by the cache.
  [[nodiscard]] Mix_Chunk* load(const std::string& path, const char* operation);
  [[nodiscard]] bool contains(const std::string& path) const;
  // Frees the sound; nothing may still be playing it.
  void remove(const std::string& path);
  void clear();

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

}  // namespace eng
