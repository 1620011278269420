/*
 * Creates fonts and faces on first request and hands out the same objects afterwards. A
 * TrueTypeFont is built from a primary face, an optional CJK fallback face and the shared glyph
 * atlas, and faces of one file share its mapped bytes. The cache owns what it returns, so those
 * pointers end with clear.
 */
#include "eng/text/font_cache.h"

#include "eng/base/log.h"
#include "text/font_file.h"

namespace eng {

FontCache& FontCache::getInstance() {
  static FontCache instance;
  return instance;
}

FontCache::FontCache() = default;

// Failures are stored too: a null face stays under its key, so the same request is not tried again
// before clear.
FontFace* FontCache::face(const FontFileRef& file, float size) {
  const FaceKey key{file.path, file.faceIndex, size};
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  auto [bytes, added] = files_.try_emplace(file.path);
  if (added) bytes->second = text_detail::mapFontFile(file.path);
  std::unique_ptr<FontFace> loaded;
  if (bytes->second) loaded = FontFace::loadBytes(bytes->second, size, file.faceIndex, file.path);
  return faces_.emplace(key, std::move(loaded)).first->second.get();
}

TrueTypeFont* FontCache::font(const FontFileRef& file, float size, float outlineWidth) {
  const FontKey key{file.path, file.faceIndex, size, outlineWidth};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  FontFace* primary = face(file, size);
  if (primary == nullptr) return nullptr;
  const std::optional<FontFileRef> cjk = SystemFonts::getInstance().cjkFallback();
  // A missing fallback is no failure; the font is then created with the primary face alone.
  FontFace* fallback = cjk && *cjk != file ? face(*cjk, size) : nullptr;
  auto created = std::make_unique<TrueTypeFont>(*primary, fallback, atlas_, outlineWidth);
  return fonts_.emplace(key, std::move(created)).first->second.get();
}

TrueTypeFont* FontCache::trueTypeFont(const std::string& path, float size, float outlineWidth) {
  // A path that failed once goes straight to the default font, at other sizes too, without another
  // log message.
  if (!unloadableFontFiles_.contains(path)) {
    if (TrueTypeFont* loaded = font({path, 0}, size, outlineWidth)) return loaded;
    log("text", "%s: %s", ("FontCache::trueTypeFont " + path).c_str(),
        "cannot load the font; the default font stands in");
    unloadableFontFiles_.insert(path);
  }
  return systemFont("", size, outlineWidth);
}

TrueTypeFont* FontCache::systemFont(std::string_view family, float size, float outlineWidth) {
  const std::optional<FontFileRef> file = SystemFonts::getInstance().resolve(family);
  return file ? font(*file, size, outlineWidth) : nullptr;
}

BitmapFont* FontCache::bitmapFont(const std::string& path) {
  auto [it, added] = bitmapFonts_.try_emplace(path);
  if (added) it->second = BitmapFont::loadFile(path);
  return it->second.get();
}

void FontCache::clear() {
  // Fonts go before the faces and the atlas they were built from.
  fonts_.clear();
  faces_.clear();
  files_.clear();
  bitmapFonts_.clear();
  unloadableFontFiles_.clear();
  atlas_ = GlyphAtlas();
}

}  // namespace eng
