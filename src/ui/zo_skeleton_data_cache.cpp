/*
 * Parses skeletons from a JSON file and its atlas, keeps one entry per key in a map and hands out
 * raw pointers to the entries. Lookups, additions and removals lock the same mutex, which is not
 * recursive, so code running under it must not call back into the cache. The asynchronous form
 * takes no lock here and passes the work to the layout preloader. A caller that uses an entry
 * beyond a possible removal needs a reference of its own.
 */
#include "ui/zo_skeleton_data_cache.h"

#include "eng/base/log.h"
#include "eng/skeleton/skeleton_json.h"
#include "ui/zo_layer_json_preload.h"

namespace {

void logFailure(const std::string& message) {
  eng::log("ZoUtils", "%s: %s", "ZoSkeletonDataCache::addSkeletonData", message.c_str());
}

}  // namespace

ZoSkeletonDataCache* ZoSkeletonDataCache::getInstance() {
  static auto* instance = new ZoSkeletonDataCache();  // kept until the process ends
  return instance;
}

ZoSkeletonData* ZoSkeletonDataCache::addSkeletonData(const std::string& jsonFile,
                                                     const std::string& atlasFile) {
  const std::lock_guard lock(mutex_);
  // Only the JSON path is the key: a second call with the same jsonFile and another atlasFile gets
  // the first entry, and that atlas is not read. The lock stays held through the reading below, so
  // two threads asking for one new file parse it once, while other callers wait.
  if (const auto found = entries_.find(jsonFile); found != entries_.end()) {
    return found->second.get();
  }
  eng::RefPtr<eng::TextureAtlas> atlas = eng::TextureAtlas::createWithFile(atlasFile);
  if (atlas == nullptr) {
    logFailure(eng::formatString("create spine atlas failed: %s, %s", jsonFile.c_str(),
                                 atlasFile.c_str()));
    return nullptr;
  }
  eng::SkeletonJson reader(atlas.get());
  eng::SkeletonData* data = reader.readSkeletonDataFile(jsonFile);
  if (data == nullptr) {
    logFailure(
        eng::formatString("create spine data failed: %s, %s", jsonFile.c_str(), atlasFile.c_str()));
    return nullptr;
  }
  ZoSkeletonData* entry = ZoSkeletonData::create(data, atlas.get());
  entries_.emplace(jsonFile, entry);
  return entry;
}

bool ZoSkeletonDataCache::addSkeletonData(const std::string& key, eng::SkeletonData* data,
                                          eng::TextureAtlas* atlas) {
  if (data == nullptr) return false;
  const std::lock_guard lock(mutex_);
  if (entries_.contains(key)) return false;
  entries_.emplace(key, ZoSkeletonData::create(data, atlas));
  return true;
}

ZoSkeletonData* ZoSkeletonDataCache::getSkeletonData(const std::string& key) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  return found != entries_.end() ? found->second.get() : nullptr;
}

void ZoSkeletonDataCache::removeSkeletonData(const std::string& key) {
  const std::lock_guard lock(mutex_);
  entries_.erase(key);
}

void ZoSkeletonDataCache::removeUnusedSkeletonData() {
  const std::lock_guard lock(mutex_);
  // A count of 1 is the map's own reference. A new entry is auto-released, so the pool's pending
  // release keeps its count above 1 until the pool is drained.
  std::erase_if(entries_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void ZoSkeletonDataCache::removeAllSkeletonData() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

void ZoSkeletonDataCache::addSkeletonDataAsync(const std::string& jsonFile,
                                               const std::string& atlasFile, void* userData,
                                               AsyncCallback callback) {
  ZoLayerJsonPreload::getInstance()->asyncPreloadSpine(jsonFile, atlasFile, userData,
                                                       std::move(callback));
}
