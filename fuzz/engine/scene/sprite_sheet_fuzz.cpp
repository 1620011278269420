// Sprite sheets (frame property lists): the frames loaded with the texture the sheet names
// (a shipped image lies beside it), then again with that texture named by the caller, and
// a sprite of each of the first frames drawn.

#include "eng/io/plist.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame_cache.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kMostSprites = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const fuzz::InputFile file(text, "sheet.plist", {"game/images/UI/number.png"});
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithFile(file.path());
  cache.addSpriteFramesWithFile(file.path(), file.folder() + "/number.png");
  eng::Node* sprites = eng::Node::create();
  const eng::ValueMap sheet = eng::readPlistData(text);
  if (const auto frames = sheet.find("frames");
      frames != sheet.end() && frames->second.getType() == eng::Value::Type::kMap) {
    int made = 0;
    for (const auto& [name, frame] : frames->second.asValueMap()) {
      if (made++ == kMostSprites) break;
      if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) {
        sprites->addChild(sprite);
      }
    }
  }
  fuzz::showForFrames(sprites, 1);
  fuzz::forgetInput();
  return 0;
}
