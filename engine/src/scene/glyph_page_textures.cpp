#include "scene/glyph_page_textures.h"

#include "eng/text/glyph_atlas.h"

namespace eng {

GlyphPageTextures& GlyphPageTextures::getInstance() {
  static GlyphPageTextures textures;
  return textures;
}

Texture2D* GlyphPageTextures::textureFor(GlyphAtlas& atlas, int page) {
  const auto index = static_cast<std::size_t>(page);
  if (textures_.size() <= index) textures_.resize(index + 1);
  GlyphAtlasPage& pixels = atlas.page(page);
  RefPtr<Texture2D>& texture = textures_[index];
  // A new page, and the rows a page grows by, are dirty: nothing undefined is drawn.
  if (texture == nullptr) {
    texture = Texture2D::createUncleared(pixels.width(), pixels.height());
    if (texture == nullptr) return nullptr;
  } else if (texture->getPixelsHigh() != pixels.height() &&
             !texture->resize(pixels.width(), pixels.height())) {
    return nullptr;
  }
  if (pixels.isDirty()) {
    // The dirty band at full width is contiguous in the page's pixels.
    const PixelRect& dirty = pixels.dirtyRect();
    const std::size_t rowBytes =
        static_cast<std::size_t>(pixels.width()) * GlyphAtlasPage::kBytesPerPixel;
    texture->updatePixels(0, dirty.y, pixels.width(), dirty.height,
                          pixels.pixels().data() + static_cast<std::size_t>(dirty.y) * rowBytes);
    pixels.clearDirty();
  }
  return texture.get();
}

}  // namespace eng
