/*
 * Turns the text of a texture atlas into pages and regions, then attaches textures and computes
 * texture coordinates. Both create functions take the same path: parse fills the two vectors
 * through AtlasParser, loadPages fetches a texture for the pages, and only then are the
 * coordinates computed, because a page without a size in the text takes it from its texture. A
 * parse error is logged and gives null, while a page whose texture is missing does not stop the
 * atlas from being created.
 */
#include "eng/skeleton/texture_atlas.h"

#include <charconv>
#include <cmath>
#include <new>
#include <optional>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/skeleton/atlas_page_textures.h"

namespace eng {

namespace {

// Text without leading and trailing spaces, tabs and carriage returns.
[[nodiscard]] inline std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  // Blank text has to leave here, since substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line without its newline; nullopt at the end.
  std::optional<std::string_view> next() {
    // The flag is needed besides the text, since an empty rest still counts as one last line:
    // "a\n" gives "a", then "", then nullopt.
    if (done_) return std::nullopt;
    const std::size_t newline = rest_.find('\n');
    const std::string_view line = rest_.substr(0, newline);
    if (newline == std::string_view::npos) {
      done_ = true;
    } else {
      rest_ = rest_.substr(newline + 1);
    }
    return line;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// "key: a, b" split into its key and comma-separated values, all trimmed.
struct Entry {
  std::string_view key;
  std::vector<std::string_view> values;
};

// Only the first colon separates, so a value may contain more of them. There is at least one
// value, possibly empty: "pad:" gives one empty value and "xy: 2, 4" gives "2" and "4". The entry
// readers rely on this when they call front() and back() without a test.
std::optional<Entry> splitEntry(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  Entry entry{trim(line.substr(0, colon)), {}};
  std::string_view rest = line.substr(colon + 1);
  while (true) {
    const std::size_t comma = rest.find(',');
    // With no comma left the count is npos, which takes the whole rest.
    entry.values.push_back(trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return entry;
}

// The whole text has to be the number: "12px" and an empty text both give nullopt, as does a
// leading plus sign, which from_chars does not accept.
std::optional<float> parseNumber(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Names other than these two, including unknown ones, select linear filtering.
TextureFilter parseFilter(std::string_view name) {
  return name == "Nearest" || name == "MipMapNearestNearest" ? TextureFilter::Nearest
                                                             : TextureFilter::Linear;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.atlas" gives "ui/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the page and region entries line by line; remembers the first error.
class AtlasParser {
 public:
  // Holds references to the caller's vectors and appends to them, so both must outlive the parser.
  // After a failure they keep what was read up to that point.
  AtlasParser(std::vector<TextureAtlasPage>& pages, std::vector<TextureAtlasRegion>& regions)
      : pages_(pages), regions_(regions) {}

  // A blank line ends a page, so the next line with content is a page name even if it contains a
  // colon. After that, a line with a colon is an entry and one without starts a region. For
  // example, "a.png", "size: 64, 64", "hero", "xy: 2, 4" give one page of 64 by 64 and one region
  // at 2, 4.
  bool parse(std::string_view text) {
    TextLines lines(text);
    bool pageNext = true;
    while (const auto line = lines.next()) {
      ++lineNumber_;
      const std::string_view content = trim(*line);
      if (content.empty()) {
        pageNext = true;
      } else if (pageNext) {
        pages_.push_back({});
        pages_.back().name = std::string(content);
        pageNext = false;
        // Entries before the next region name describe the page again.
        inRegion_ = false;
      } else if (const auto entry = splitEntry(content)) {
        // Both readers call back() on their vector. That works because the first line with content
        // became a page, and inRegion_ is set only after a region was added.
        if (!(inRegion_ ? regionEntry(*entry) : pageEntry(*entry))) return false;
      } else {
        startRegion(content);
      }
    }
    if (pages_.empty()) return fail("no page");
    return true;
  }

  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& message) {
    error_ = lineNumber_ > 0 ? formatString("line %d: %s", lineNumber_, message.c_str()) : message;
    return false;
  }

  // The first `count` values of entry as numbers, each within kMaxNumber so that positions
  // and sizes round to ints whose sums cannot overflow.
  bool numbers(const Entry& entry, std::size_t count, float* out) {
    // Surplus values are ignored; only a shortage is an error.
    if (entry.values.size() < count) return fail("too few values for " + std::string(entry.key));
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = parseNumber(entry.values[i]);
      if (!value) return fail("not a number: " + std::string(entry.values[i]));
      // The negated comparison also refuses NaN, which from_chars can read from text and which
      // would pass a plain "greater than" test.
      if (!(std::fabs(*value) <= kMaxNumber)) {
        return fail("number out of range: " + std::string(entry.values[i]));
      }
      out[i] = *value;
    }
    return true;
  }

  // The outputs stay untouched on failure, since both values go through a local array first.
  // Halves round away from zero, so 2.5 becomes 3.
  bool pair(const Entry& entry, int& first, int& second) {
    float values[2];
    if (!numbers(entry, 2, values)) return false;
    first = static_cast<int>(std::lround(values[0]));
    second = static_cast<int>(std::lround(values[1]));
    return true;
  }

  bool pageEntry(const Entry& entry) {
    TextureAtlasPage& page = pages_.back();
    const std::string_view first = entry.values.front();
    if (entry.key == "size") return pair(entry, page.width, page.height);
    if (entry.key == "format") {
      page.format = std::string(first);
    } else if (entry.key == "filter") {
      // With a single name, front and back are the same value, so it sets both filters.
      page.minFilter = parseFilter(first);
      page.magFilter = parseFilter(entry.values.back());
    } else if (entry.key == "repeat") {
      // The value is searched for letters: "xy" repeats in both directions, "x" in one, and "none"
      // in neither.
      page.repeatX = first.find('x') != std::string_view::npos;
      page.repeatY = first.find('y') != std::string_view::npos;
    } else if (entry.key == "pma") {
      page.premultipliedAlpha = first == "true";
    }
    return true;  // other keys (scale, ...) do not matter here
  }

  void startRegion(std::string_view name) {
    TextureAtlasRegion& region = regions_.emplace_back();
    region.name = std::string(name);
    // The region belongs to the newest page. An index stays valid while pages_ grows, which a
    // pointer into it would not.
    region.page = static_cast<int>(pages_.size()) - 1;
    inRegion_ = true;
    hasOriginal_ = false;
  }

  // Accepts two spellings of the same data: xy and size or a single bounds line, orig and offset
  // or a single offsets line. An explicit original size wins in either order of lines, because
  // size and bounds fill it in only while hasOriginal_ is unset.
  bool regionEntry(const Entry& entry) {
    TextureAtlasRegion& region = regions_.back();
    const std::string_view first = entry.values.front();
    if (entry.key == "rotate") {
      region.rotated = first == "true" || first == "90";
    } else if (entry.key == "xy") {
      return pair(entry, region.x, region.y);
    } else if (entry.key == "size") {
      if (!pair(entry, region.width, region.height)) return false;
      if (!hasOriginal_) setOriginal(region, region.width, region.height);
    } else if (entry.key == "bounds") {
      float v[4];
      if (!numbers(entry, 4, v)) return false;
      region.x = static_cast<int>(std::lround(v[0]));
      region.y = static_cast<int>(std::lround(v[1]));
      region.width = static_cast<int>(std::lround(v[2]));
      region.height = static_cast<int>(std::lround(v[3]));
      if (!hasOriginal_) setOriginal(region, region.width, region.height);
    } else if (entry.key == "orig") {
      int w = 0, h = 0;
      if (!pair(entry, w, h)) return false;
      setOriginal(region, w, h);
      hasOriginal_ = true;
    } else if (entry.key == "offset") {
      return pair(entry, region.offsetX, region.offsetY);
    } else if (entry.key == "offsets") {
      // The values are offset x, offset y, original width and original height, in this order.
      float v[4];
      if (!numbers(entry, 4, v)) return false;
      region.offsetX = static_cast<int>(std::lround(v[0]));
      region.offsetY = static_cast<int>(std::lround(v[1]));
      setOriginal(region, static_cast<int>(std::lround(v[2])), static_cast<int>(std::lround(v[3])));
      hasOriginal_ = true;
    } else if (entry.key == "index") {
      float index = 0;
      if (!numbers(entry, 1, &index)) return false;
      region.index = static_cast<int>(std::lround(index));
    }
    return true;  // split, pad and custom values are not used
  }

  static void setOriginal(TextureAtlasRegion& region, int width, int height) {
    region.originalWidth = width;
    region.originalHeight = height;
  }

  static constexpr float kMaxNumber = 65536.0f;

  std::vector<TextureAtlasPage>& pages_;
  std::vector<TextureAtlasRegion>& regions_;
  std::string error_;
  int lineNumber_ = 0;
  bool inRegion_ = false;
  bool hasOriginal_ = false;  // the current region named its original size
};

// Width and height describe the upright region, so a rotated one covers the page with the two
// swapped. On a 128 by 64 page, a rotated region at 32, 16 with width 16 and height 32 covers 32
// by 16 pixels, which gives u 0.25, v 0.25, u2 0.5 and v2 0.5.
void computeTexCoords(TextureAtlasRegion& region, const TextureAtlasPage& page) {
  // Without a page size there is nothing to divide by, and the coordinates keep the values they
  // had.
  if (page.width <= 0 || page.height <= 0) return;
  const int footprintWidth = region.rotated ? region.height : region.width;
  const int footprintHeight = region.rotated ? region.width : region.height;
  region.u = static_cast<float>(region.x) / static_cast<float>(page.width);
  region.v = static_cast<float>(region.y) / static_cast<float>(page.height);
  region.u2 = static_cast<float>(region.x + footprintWidth) / static_cast<float>(page.width);
  region.v2 = static_cast<float>(region.y + footprintHeight) / static_cast<float>(page.height);
}

}  // namespace

TextureAtlas* TextureAtlas::createWithFile(const std::string& path,
                                           const TextureAtlasPageLoader& loader) {
  const FileUtils& files = FileUtils::getInstance();
  if (!files.isFileExist(path)) {
    log("skeleton", "%s: %s", ("TextureAtlas " + path).c_str(), "no such file");
    return nullptr;
  }
  const std::string text = files.getStringFromFile(path);
  auto* atlas = new (std::nothrow) TextureAtlas();
  // Deleting null does nothing, so one branch serves both a failed allocation and a failed parse.
  if (atlas == nullptr || !atlas->parse(text, path)) {
    delete atlas;
    return nullptr;
  }
  atlas->loadPages(folderOf(path), loader);
  atlas->autorelease();
  return atlas;
}

// The caller names the directory, which is passed on unchanged; unlike folderOf, nothing here adds
// or checks a trailing slash.
TextureAtlas* TextureAtlas::createWithText(std::string_view text, const std::string& directory,
                                           const TextureAtlasPageLoader& loader) {
  auto* atlas = new (std::nothrow) TextureAtlas();
  if (atlas == nullptr || !atlas->parse(text, "text")) {
    delete atlas;
    return nullptr;
  }
  atlas->loadPages(directory, loader);
  atlas->autorelease();
  return atlas;
}

// Searches in text order, so the first of several regions with the same name is returned. The
// pointer leads into regions_ and must not be used after the atlas is gone.
const TextureAtlasRegion* TextureAtlas::findRegion(std::string_view name) const {
  for (const TextureAtlasRegion& region : regions_) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

bool TextureAtlas::parse(std::string_view text, const std::string& source) {
  AtlasParser parser(pages_, regions_);
  if (parser.parse(text)) return true;
  log("skeleton", "%s: %s", ("TextureAtlas " + source).c_str(), parser.error().c_str());
  return false;
}

void TextureAtlas::loadPages(const std::string& directory, const TextureAtlasPageLoader& loader) {
  for (TextureAtlasPage& page : pages_) {
    page.texture = loader ? loader(page, directory) : loadAtlasPageTexture(page, directory);
    // A complete size from the text takes precedence over the texture's own. If either dimension
    // is missing, both are replaced, so they come from the same source.
    if (page.texture && (page.width <= 0 || page.height <= 0)) {
      page.width = page.texture->getPixelsWide();
      page.height = page.texture->getPixelsHigh();
    }
  }
  for (TextureAtlasRegion& region : regions_) computeTexCoords(region, getPage(region));
}

}  // namespace eng
