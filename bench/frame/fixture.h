#pragma once
// Fixture: one scene the frame harness plays, a frame at a time, with what the renderer
// did in the last frame.

#include <string>

#include "eng/render/render_stats.h"

namespace bench {

class Fixture {
 public:
  Fixture() = default;
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  virtual ~Fixture() = default;

  [[nodiscard]] virtual std::string getName() const = 0;
  // Clears the bound framebuffer and draws one frame into it (the harness finishes it).
  virtual void frame() = 0;
  [[nodiscard]] virtual eng::RenderStats getFrameStats() const = 0;
};

}  // namespace bench
