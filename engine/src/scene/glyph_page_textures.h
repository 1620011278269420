#pragma once
// GlyphPageTextures: the textures that mirror the shared glyph atlas's pages. Labels ask
// for a page's texture when they draw; only the rows of a page that changed since the
// last upload are sent to the GL, and a texture grows (by a copy on the GPU) with its page.

#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"

namespace eng {

class GlyphAtlas;

class GlyphPageTextures {
 public:
  static GlyphPageTextures& getInstance();

  // The texture of atlas page `page`, brought up to date; null when the GL cannot make it.
  [[nodiscard]] Texture2D* textureFor(GlyphAtlas& atlas, int page);
  // Drops the textures (e.g. when the font cache is cleared or the context goes away).
  void clear() { textures_.clear(); }

 private:
  std::vector<RefPtr<Texture2D>> textures_;
};

}  // namespace eng
