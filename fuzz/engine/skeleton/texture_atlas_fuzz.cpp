// Texture atlas text: parsed with the page images looked for among the shipped skeletons
// (so a page may name a real image), every region looked up again by name.

#include "eng/skeleton/texture_atlas.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const eng::TextureAtlas* atlas =
      eng::TextureAtlas::createWithText(fuzz::asText(data, size), "game/skeleton/star");
  if (atlas != nullptr) {
    for (const eng::TextureAtlasRegion& region : atlas->getRegions()) {
      const eng::TextureAtlasRegion* found = atlas->findRegion(region.name);
      if (found == nullptr) fuzz::brokenPromise("a region of the atlas is not found by its name");
      (void)atlas->getPage(*found);
    }
  }
  fuzz::forgetInput();
  return 0;
}
