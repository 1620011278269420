/*
 * Turns a null image from the context into a logged false; otherwise the result of the PNG save
 * goes straight to the caller.
 */
#include "scripted/screenshot.h"

#include "eng/base/log.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"

namespace host {

bool saveScreenshot(const eng::GraphicsContext& context, const std::string& pngPath) {
  const eng::Image* image = context.newImage();
  if (image == nullptr) {
    eng::log("host", "%s: %s", "screenshot", "the framebuffer could not be read");
    return false;
  }
  // savePng logs its own failure.
  return image->savePng(pngPath);
}

}  // namespace host
