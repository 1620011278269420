#pragma once
// GLStateCache: remembers the GL state the renderer changes most (bound texture, program,
// blend function, enabled vertex attributes) and skips calls that would change nothing.
// It counts the calls it does make, for the per-frame statistics.

#include <cstdint>

#include "eng/render/blend_func.h"

namespace eng {

struct GLStateCounters {
  std::uint64_t textureBinds = 0;
  std::uint64_t programSwitches = 0;
  std::uint64_t blendChanges = 0;
};

class GLStateCache {
 public:
  // The cache of the current context (the engine draws with one context at a time).
  static GLStateCache& getInstance();

  // Forgets all state, e.g. after a context switch or GL calls made behind the cache's back.
  void invalidate();

  // Binds to texture unit 0.
  void bindTexture2D(unsigned texture);
  void useProgram(unsigned program);
  // DISABLE turns blending off; anything else turns it on with these factors.
  void blendFunc(const BlendFunc& blend);
  // Enables exactly the vertex attribute locations whose bits are set.
  void enableVertexAttribs(std::uint32_t mask);

  // Forget a GL object about to be deleted so a reused name is bound again.
  void forgetTexture(unsigned texture);
  void forgetProgram(unsigned program);

  [[nodiscard]] const GLStateCounters& getCounters() const { return counters_; }

 private:
  static constexpr unsigned kUnknown = ~0u;

  unsigned texture_ = kUnknown;
  unsigned program_ = kUnknown;
  BlendFunc blend_{kUnknown, kUnknown};
  bool blendKnown_ = false;
  std::uint32_t attribs_ = 0;
  bool attribsKnown_ = false;
  GLStateCounters counters_;
};

}  // namespace eng
