#pragma once
// RenderStats: what the renderer did for one frame. The director resets them at the start
// of every frame (Renderer::beginFrame); a frame harness reads Renderer::getLastFrameStats()
// after each frame.

#include <cstdint>

namespace eng {

struct RenderStats {
  std::uint64_t drawCalls = 0;
  std::uint64_t textureBinds = 0;     // glBindTexture calls that changed the binding
  std::uint64_t programSwitches = 0;  // glUseProgram calls that changed the program
  std::uint64_t blendChanges = 0;
  std::uint64_t quads = 0;
  std::uint64_t commands = 0;       // quad and custom commands executed
  std::uint64_t bytesUploaded = 0;  // vertex bytes sent to the GL
  std::uint64_t culled = 0;  // quad commands and node subtrees wholly outside the view, left out

  RenderStats& operator+=(const RenderStats& o);
};

}  // namespace eng
