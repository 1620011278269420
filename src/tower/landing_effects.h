#pragma once
// The effect nodes of a good landing: the particle burst along the block's bottom edge and
// the colour flash over a perfect one.

#include "eng/base/vec2.h"
#include "eng/scene/node.h"

namespace tower {

// The "particles/good.plist" burst at `at`, spread `spreadX` to either side, shooting down,
// added to `parent` at z; null when the particle file cannot be loaded.
eng::Node* addLandingBurst(eng::Node* parent, const eng::Vec2& at, float spreadX, int z);
// A transparent yellow layer over the rectangle, added to `parent` at z, for the caller to
// fade; null when it cannot be made.
eng::Node* addColourFlash(eng::Node* parent, const eng::Vec2& origin, const eng::Size& size, int z);

}  // namespace tower
