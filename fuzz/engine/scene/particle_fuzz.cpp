// Particle files (particle-designer property lists, embedded gzip textures included): an
// emitter made from the file, run and drawn.

#include "eng/scene/particle_system_quad.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputFile file(fuzz::asText(data, size), "particle.plist", {"particles/sparkle.png"});
  fuzz::showForFrames(eng::ParticleSystemQuad::create(file.path()), 10);
  fuzz::forgetInput();
  return 0;
}
