/*
 * Maps each path, as the caller wrote it, to its decoded chunk; erasing an entry frees the chunk
 * through the deleter. Failures are not stored, so the next load of that path tries again.
 */
#include "audio/sound_cache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"

namespace eng {

void SoundCache::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SoundCache::~SoundCache() { clear(); }

Mix_Chunk* SoundCache::load(const std::string& path, const char* operation) {
  if (const auto found = chunks_.find(path); found != chunks_.end()) return found->second.get();
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
  SDL_RWops* file = fullPath.empty() ? nullptr : SDL_RWFromFile(fullPath.c_str(), "rb");
  if (file == nullptr) {
    log("AudioEngine", "%s: %s", operation,
        formatString("cannot open sound file %s", path.c_str()).c_str());
    return nullptr;
  }
  // The 1 makes SDL_mixer close the file itself, on failure too, so neither path below closes it.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (chunk == nullptr) {
    log("AudioEngine", "%s: %s", operation,
        formatString("cannot decode sound file %s (%s)", path.c_str(), Mix_GetError()).c_str());
    return nullptr;
  }
  // The map takes ownership here; the caller's pointer is good until remove or clear.
  chunks_.emplace(path, chunk);
  return chunk;
}

bool SoundCache::contains(const std::string& path) const { return chunks_.contains(path); }

void SoundCache::remove(const std::string& path) { chunks_.erase(path); }

void SoundCache::clear() { chunks_.clear(); }

}  // namespace eng
