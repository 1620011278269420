// UI-editor layout files of both dialects (the file's root picks one) with their
// timelines: the layout built, every animation played looping, and the screen run and drawn.

#include "support/fuzz_support.h"
#include "ui/zo_layer_json.h"
#include "ui/zo_skeleton_data_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputFile file(fuzz::asText(data, size), "layout.json");
  ZoLayerJson* layout = ZoLayerJson::create(file.path());
  if (layout != nullptr) {
    layout->playAllAnimation(true, true, nullptr, {});
    fuzz::showForFrames(layout, 30);
  }
  ZoSkeletonDataCache::getInstance()->removeAllSkeletonData();
  fuzz::forgetInput();
  return 0;
}
