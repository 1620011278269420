#pragma once
// FloorRenderer: the least a GLES 2.0 program can do to draw textured quads — one program,
// one texture, a static index buffer, one streaming vertex buffer, one draw call a frame.
// The frame harness runs it beside the engine as the floor its cost is measured against.

#include <cstdint>
#include <span>

#include "eng/render/quad.h"
#include "eng/render/render_stats.h"

namespace bench {

class FloorRenderer {
 public:
  FloorRenderer() = default;
  FloorRenderer(const FloorRenderer&) = delete;
  FloorRenderer& operator=(const FloorRenderer&) = delete;
  ~FloorRenderer();

  // Needs a current context; atlas is kAtlasSize square RGBA. False when the GL refuses.
  [[nodiscard]] bool init(std::span<const std::uint8_t> atlas, int maxQuads);
  // Uploads the quads and draws them into the bound framebuffer in one call.
  void draw(std::span<const eng::Quad> quads);
  // What the last draw() did, counted the way the engine's renderer counts.
  [[nodiscard]] const eng::RenderStats& getFrameStats() const { return stats_; }

 private:
  unsigned program_ = 0;
  unsigned texture_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int mvpLocation_ = -1;
  eng::RenderStats stats_;
};

}  // namespace bench
