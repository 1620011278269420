#pragma once
// FontCache: the fonts labels draw with, loaded once and kept for the process,
// and the one glyph atlas every TrueType and system-font label shares.
//
// A label asks for its font here, lays its text out with layoutText(), and draws
// the quads from the font's pages: atlas().page(n) for TrueType and system fonts
// (upload while isDirty()), the image at pagePath(n) for bitmap fonts.
// Main thread only, like every label.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "eng/text/bitmap_font.h"
#include "eng/text/font_face.h"
#include "eng/text/glyph_atlas.h"
#include "eng/text/system_fonts.h"
#include "eng/text/true_type_font.h"

namespace eng {

class FontCache {
 public:
  static FontCache& getInstance();
  FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // A font from a font file at a pixel size. A file that cannot be read logs once and
  // gives the default system font, so the label still shows its text.
  [[nodiscard]] TrueTypeFont* trueTypeFont(const std::string& path, float size,
                                           float outlineWidth = 0);
  // An installed font by family name ("Arial", "xxx", "" for the default; see SystemFonts).
  // Null only when no font at all is installed.
  [[nodiscard]] TrueTypeFont* systemFont(std::string_view family, float size,
                                         float outlineWidth = 0);
  // A bitmap font from its .fnt file; null (logged once per path) when missing or malformed.
  [[nodiscard]] BitmapFont* bitmapFont(const std::string& path);

  [[nodiscard]] GlyphAtlas& atlas() { return atlas_; }
  // Drops every font and glyph (pointers handed out become invalid).
  void clear();

 private:
  using FaceKey = std::tuple<std::string, int, float>;         // path, face index, size
  using FontKey = std::tuple<std::string, int, float, float>;  // ... and outline width

  FontFace* face(const FontFileRef& file, float size);
  // The font of a face with the CJK fallback face behind it; null when the face cannot load.
  TrueTypeFont* font(const FontFileRef& file, float size, float outlineWidth);

  GlyphAtlas atlas_;
  std::map<std::string, FontBytes> files_;  // null when unreadable
  std::map<FaceKey, std::unique_ptr<FontFace>> faces_;
  std::map<FontKey, std::unique_ptr<TrueTypeFont>> fonts_;
  std::map<std::string, std::unique_ptr<BitmapFont>> bitmapFonts_;  // null when unloadable
  std::set<std::string> unloadableFontFiles_;  // already reported, the default stands in
};

}  // namespace eng
