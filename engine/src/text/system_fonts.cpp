/*
 * Finds installed font files through fontconfig. resolve() turns a family name into a query,
 * passes it to match() and remembers the answer; cjkFallback() searches once for a default font
 * that holds a given Chinese character. match() builds a pattern, lets fontconfig pick the nearest
 * font and reads the file path and face index from it. The lookups share one configuration loaded
 * at construction, and without it they find nothing.
 */
#include "eng/text/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include "eng/base/log.h"

namespace eng {
namespace {

const FontQuery kDefaultQuery{"sans-serif", "zh-cn"};
constexpr char32_t kChineseProbe = U'\u6E38';  // a common ideograph every Chinese face has

FcConfig* asConfig(void* config) { return static_cast<FcConfig*>(config); }

const FcChar8* asFc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

}  // namespace

SystemFonts& SystemFonts::getInstance() {
  static SystemFonts instance;
  return instance;
}

SystemFonts::SystemFonts() : config_(FcInitLoadConfigAndFonts()) {
  if (config_ == nullptr) log("text", "%s: %s", "SystemFonts", "fontconfig could not start");
}

SystemFonts::~SystemFonts() {
  if (config_ != nullptr) FcConfigDestroy(asConfig(config_));
  FcFini();  // frees fontconfig's process-wide caches; nothing else here uses fontconfig
}

FontQuery SystemFonts::queryFor(std::string_view family) {
  // Other names carry no language, so match() then leaves FC_LANG out of the pattern.
  if (family.empty() || family == "xxx") return kDefaultQuery;
  return {std::string(family), ""};
}

std::optional<FontFileRef> SystemFonts::resolve(std::string_view family) {
  const std::string key(family);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  std::optional<FontFileRef> file = match(queryFor(family), 0);
  if (!file) log("text", "%s: %s", ("SystemFonts::resolve " + key).c_str(), "no font installed");
  // A miss is stored as well, so it is logged once per name, and a font installed later is not
  // noticed by this instance.
  resolved_.emplace(key, file);
  return file;
}

std::optional<FontFileRef> SystemFonts::cjkFallback() {
  // The flag is separate because an empty cjkFallback_ can also mean that the search was made and
  // found nothing.
  if (!cjkFallbackSearched_) {
    cjkFallback_ = match(kDefaultQuery, kChineseProbe);
    cjkFallbackSearched_ = true;
    if (!cjkFallback_)
      log("text", "%s: %s", "SystemFonts::cjkFallback", "no Chinese font installed");
  }
  return cjkFallback_;
}

// Best match for a query; with `mustHave`, only a face whose character set holds it.
std::optional<FontFileRef> SystemFonts::match(const FontQuery& query, char32_t mustHave) {
  if (config_ == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, asFc(query.family.c_str()));
  if (!query.language.empty()) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, asFc(query.language.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    // The pattern holds its own copy, so the local set must be destroyed here or it leaks; the
    // character set below follows the same rule.
    FcLangSetDestroy(languages);
  }
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (mustHave != 0) {
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, mustHave);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
  }
  // Both substitutions have to precede FcFontMatch, which expects a pattern already completed by
  // the configuration's rules and the defaults.
  FcConfigSubstitute(asConfig(config_), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(asConfig(config_), pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return std::nullopt;

  std::optional<FontFileRef> file;
  FcChar8* path = nullptr;
  int index = 0;
  FcCharSet* chars = nullptr;
  // FcFontMatch returns the nearest font even if it lacks the wanted character, so the result
  // itself is checked.
  const bool covers =
      mustHave == 0 || (FcPatternGetCharSet(found, FC_CHARSET, 0, &chars) == FcResultMatch &&
                        FcCharSetHasChar(chars, mustHave));
  if (covers && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    // The result is ignored on purpose of the default: index stays 0 when the pattern names none.
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // path points into found, so it has to be used before found is destroyed.
    file = FontFileRef{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(found);
  return file;
}

}  // namespace eng
