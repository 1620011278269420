#pragma once
// BitmapFont: a font of pre-drawn glyphs in page images, read from the text form
// of the AngelCode BMFont description (.fnt).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/text/glyph_source.h"

namespace eng {

class BitmapFont : public GlyphSource {
 public:
  // One "char" line of the description, in pixels of its page, y down.
  struct Char {
    PixelRect rect;
    int xOffset = 0;
    int yOffset = 0;  // top of the line to the top of the glyph
    int xAdvance = 0;
    int page = 0;
  };

  // Reads a .fnt file; null with one log line when it is missing or malformed.
  [[nodiscard]] static std::unique_ptr<BitmapFont> loadFile(const std::string& path);
  // Parses description text; `path` names it in log lines and locates the page images,
  // which are relative to its folder.
  [[nodiscard]] static std::unique_ptr<BitmapFont> parse(std::string_view text,
                                                         const std::string& path);

  [[nodiscard]] std::optional<GlyphInfo> glyph(char32_t codePoint) override;
  [[nodiscard]] float kerning(char32_t left, char32_t right) override;
  [[nodiscard]] LineMetrics lineMetrics() const override;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] int fontSize() const { return fontSize_; }
  [[nodiscard]] int lineHeight() const { return lineHeight_; }
  [[nodiscard]] int base() const { return base_; }
  [[nodiscard]] int pageCount() const { return static_cast<int>(pagePaths_.size()); }
  // The page image's path: the description's folder joined with the page's "file".
  [[nodiscard]] const std::string& pagePath(int page) const;
  [[nodiscard]] const Char* findChar(char32_t codePoint) const;

 private:
  class Parser;
  BitmapFont() = default;

  std::string path_;
  int fontSize_ = 0;
  int lineHeight_ = 0;
  int base_ = 0;
  std::vector<std::string> pagePaths_;
  std::unordered_map<char32_t, Char> chars_;
  std::map<std::pair<char32_t, char32_t>, int> kernings_;
  std::set<char32_t> reportedMissing_;  // code points already logged as missing
};

}  // namespace eng
