#pragma once
// A scene that shows one UI-editor layout file (either dialect) and plays its
// animations, looping, so a designer can look at a layout on its own. The
// layout node is named "layout".

#include <string>

namespace eng {
class Scene;
}

namespace host {

// An auto-released scene (design 768 x 1363), or null with a log line when the layout
// cannot be read.
[[nodiscard]] eng::Scene* createLayoutScene(const std::string& file);

}  // namespace host
