#pragma once
// ZoSkeletonDataCache: the process-wide store of parsed skeletons, keyed by the skeleton
// JSON file path, so every node of one file shares one ZoSkeletonData. The cache holds one
// reference to each entry; entries that nothing else holds can be dropped. Every operation
// holds the cache's mutex (the layout preloader fills it from its worker).

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "eng/base/ref_ptr.h"
#include "ui/zo_skeleton_data.h"

class ZoSkeletonDataCache {
 public:
  // Created on first use, kept until the process ends.
  [[nodiscard]] static ZoSkeletonDataCache* getInstance();

  // The entry for jsonFile, read from the two files when there is none yet; null with a log
  // line when either cannot be read (nothing is cached then).
  ZoSkeletonData* addSkeletonData(const std::string& jsonFile, const std::string& atlasFile);
  // Stores already parsed data under key; false when the key is taken or data is null.
  bool addSkeletonData(const std::string& key, eng::SkeletonData* data, eng::TextureAtlas* atlas);
  [[nodiscard]] ZoSkeletonData* getSkeletonData(const std::string& key);
  void removeSkeletonData(const std::string& key);
  // Drops every entry held by the cache alone.
  void removeUnusedSkeletonData();
  void removeAllSkeletonData();
  // Loads the atlas pages in the background (ZoLayerJsonPreload), then the entry, and calls
  // callback on the main thread with both files and userData (not owned), also on failure.
  using AsyncCallback = std::function<void(const std::string& jsonFile,
                                           const std::string& atlasFile, void* userData)>;
  void addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile,
                            void* userData, AsyncCallback callback);

 private:
  ZoSkeletonDataCache() = default;

  std::mutex mutex_;
  std::map<std::string, eng::RefPtr<ZoSkeletonData>> entries_;
};
