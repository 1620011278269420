// Encoded images (PNG, JPEG, and whatever else arrives): decoded, and a decoded image
// encoded again and decoded.

#include <span>

#include "eng/render/image.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const eng::Image* image = eng::Image::createWithImageData(std::span(data, size));
  if (image != nullptr && image->getWidth() * image->getHeight() <= 256 * 256) {
    const fuzz::InputFile out("", "again.png");
    if (image->savePng(out.path())) (void)eng::Image::createWithImageFile(out.path());
  }
  fuzz::forgetInput();
  return 0;
}
