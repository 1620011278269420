#pragma once
// The built-in test scene: a colour layer background, floor tiles of both skins, a cloud
// that drifts to and fro, a Chinese label and a bitmap-font number. What it shows is
// fixed, so a screenshot of it can be checked.

#include "eng/base/color.h"
#include "eng/base/vec2.h"

namespace eng {
class Scene;
}

namespace host {

inline constexpr eng::Size kTestDesignSize{768.0f, 1363.0f};
// The background fills the design area; its top-left corner shows nothing else.
inline constexpr eng::Color3B kTestBackground{40, 110, 170};

// An auto-released scene, or null with a log line when its resources are missing.
[[nodiscard]] eng::Scene* createTestScene();

}  // namespace host
