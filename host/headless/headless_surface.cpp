#include "headless/headless_surface.h"

#include <cstdlib>

#include "eng/render/graphics_context.h"

namespace host {
namespace {

class HeadlessSurface final : public HostSurface {
 public:
  explicit HeadlessSurface(std::unique_ptr<eng::GraphicsContext> context)
      : context_(std::move(context)) {}

  [[nodiscard]] eng::GraphicsContext& getContext() override { return *context_; }
  bool pollEvents() override { return true; }

 private:
  std::unique_ptr<eng::GraphicsContext> context_;
};

}  // namespace

std::unique_ptr<HostSurface> createHeadlessSurface(int width, int height) {
  // Headless runs are for machines without a sound device and must repeat exactly: sound
  // goes to SDL's dummy driver unless the environment names another.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<eng::GraphicsContext> context = eng::createHeadlessContext(width, height);
  if (context == nullptr) return nullptr;
  return std::make_unique<HeadlessSurface>(std::move(context));
}

}  // namespace host
