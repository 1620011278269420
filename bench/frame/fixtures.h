#pragma once
// The harness's fixtures, each drawing `sprites` quads of sprite_layout.h, `size` pixels wide,
// and clearing the target first:
//   floor     the hand-written GLES 2.0 loop (FloorRenderer)
//   renderer  the engine's Renderer fed one quad command a sprite, no scene graph
//   scene     the whole engine: a scene of Sprites sharing one atlas, drawn by the Director

#include <memory>
#include <string>

#include "fixture.h"

namespace bench {

// Null when the name is unknown or the GL refuses the fixture's resources.
[[nodiscard]] std::unique_ptr<Fixture> createFixture(const std::string& name, int sprites,
                                                     int size);

}  // namespace bench
