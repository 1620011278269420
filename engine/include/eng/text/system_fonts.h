#pragma once
// SystemFonts: finds the installed font file for a family name through fontconfig.
//
// Name mapping for the game's labels:
//  - "" (the default font) and "xxx" (the game's placeholder family) resolve to the
//    default sans-serif face for Chinese, so the game's Chinese texts and their digits
//    come from one face.
//  - Any other name ("Arial", a missing family) goes to fontconfig as asked; it answers
//    with the installed face closest to it (a metric-compatible or the default sans).
// A face chosen this way may lack Chinese; cjkFallback() is the face to use per
// code point for glyphs it lacks.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// One face of an installed font file.
struct FontFileRef {
  std::string path;
  int faceIndex = 0;  // index of the face in a collection (.ttc)
  bool operator==(const FontFileRef&) const = default;
};

// What fontconfig is asked for: a family (taken literally, so '-' and ':' in a name are
// no pattern syntax) and optionally a language the face should cover.
struct FontQuery {
  std::string family;
  std::string language;
  bool operator==(const FontQuery&) const = default;
};

class SystemFonts {
 public:
  static SystemFonts& getInstance();
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  // The face for a family name; nothing, with one log line, only when no font is installed.
  [[nodiscard]] std::optional<FontFileRef> resolve(std::string_view family);
  // A face with Chinese glyphs; nothing, with one log line, when none is installed.
  [[nodiscard]] std::optional<FontFileRef> cjkFallback();
  // The query a family name is looked up by (see the mapping above).
  [[nodiscard]] static FontQuery queryFor(std::string_view family);

 private:
  SystemFonts();
  std::optional<FontFileRef> match(const FontQuery& query, char32_t mustHave);

  void* config_ = nullptr;  // FcConfig, owned
  std::map<std::string, std::optional<FontFileRef>, std::less<>> resolved_;
  std::optional<FontFileRef> cjkFallback_;
  bool cjkFallbackSearched_ = false;
};

}  // namespace eng
