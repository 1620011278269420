// TMX maps: read (tilesets found beside the map or among the shipped layouts) and drawn.

#include "eng/scene/tmx_tiled_map.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputFile file(fuzz::asText(data, size), "map.tmx", {"layouts/tiles.png"});
  fuzz::showForFrames(eng::TMXTiledMap::create(file.path()), 2);
  fuzz::forgetInput();
  return 0;
}
