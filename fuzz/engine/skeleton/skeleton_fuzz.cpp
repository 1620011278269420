// Skeleton JSON: read against the shipped star atlas, then posed in every skin and
// animated: each animation played looping, mixed into the next, and drawn.

#include "eng/base/ref_ptr.h"
#include "eng/scene/skeleton_node.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/skeleton/skeleton_json.h"
#include "eng/skeleton/skin.h"
#include "eng/skeleton/texture_atlas.h"
#include "support/fuzz_support.h"

namespace {

// The shipped atlas, read once: every region attachment of the input must name one of it.
eng::TextureAtlas* starAtlas() {
  static eng::RefPtr<eng::TextureAtlas> atlas = [] {
    eng::RefPtr<eng::TextureAtlas> read =
        eng::TextureAtlas::createWithFile("game/skeleton/star/skeleton.atlas");
    if (read == nullptr) fuzz::brokenPromise("the shipped skeleton atlas cannot be read");
    return read;
  }();
  return atlas.get();
}

constexpr std::size_t kMostAnimations = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::SkeletonJson reader(starAtlas());
  eng::SkeletonData* skeleton = reader.readSkeletonData(fuzz::asText(data, size), "fuzz.json");
  eng::SkeletonNode* node = eng::SkeletonNode::createWithData(skeleton);
  if (node != nullptr) {
    for (const auto& skin : skeleton->getSkins()) node->setSkin(skin->getName());
    const auto& animations = skeleton->getAnimations();
    for (std::size_t i = 0; i < animations.size() && i < kMostAnimations; ++i) {
      const std::string& name = animations[i]->getName();
      node->addAnimation(static_cast<int>(i % 2), name, true, 0.1f);
      if (i > 0) node->setMix(animations[i - 1]->getName(), name, 0.2f);
    }
    (void)node->getBoundingBox();
    fuzz::showForFrames(node, 20);
  }
  fuzz::forgetInput();
  return 0;
}
