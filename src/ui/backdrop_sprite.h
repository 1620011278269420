#pragma once
// A sprite of a large image that one screen shows for a while (a panel's backdrop), drawn from
// a texture of its own that the texture cache does not keep: the image goes with the screen
// instead of holding space in the shared atlas page for the rest of the run.

#include <string>

namespace eng {
class Sprite;
}

// Auto-released; null (logged by the texture cache) when the image cannot be loaded.
[[nodiscard]] eng::Sprite* createBackdropSprite(const std::string& file);
