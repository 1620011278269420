#pragma once
// Screenshots: the framebuffer a context draws into, read back upright and saved as PNG.

#include <string>

namespace eng {
class GraphicsContext;
}

namespace host {

// False with a log line when nothing could be read or the file could not be written.
[[nodiscard]] bool saveScreenshot(const eng::GraphicsContext& context, const std::string& pngPath);

}  // namespace host
