#pragma once
// Reading a particle-designer property list into an emitter's settings and texture.

#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/base/value.h"
#include "eng/scene/particle_system.h"

namespace eng {

struct ParticleFile {
  ParticleSystem::Config config;
  RefPtr<Texture2D> texture;  // null when the file names none that loads
};

// The settings of the dict; `folder` is where textureFileName is looked for.
[[nodiscard]] ParticleFile readParticleDict(const ValueMap& dict, const std::string& folder);

}  // namespace eng
