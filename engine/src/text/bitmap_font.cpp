/*
 * Reads a textual bitmap font description into a font and answers glyph, kerning and line queries
 * from it. loadFile reads the bytes and hands them to parse, where a Parser splits each line into
 * a tag and key=value fields and writes straight into the font's members. Parsing stops at the
 * first error, which is logged and gives null, so a font that reaches the caller has passed the
 * final check of its pages and chars. Page images are not loaded here; only their paths are kept.
 */
#include "eng/text/bitmap_font.h"

#include <charconv>

#include "eng/base/assert.h"
#include "eng/base/log.h"
#include "text/font_file.h"

namespace eng {
namespace {

// One line of the description: a tag followed by key=value fields; values may be quoted.
struct Line {
  // The views point into the parsed text, so a Line must not outlive it.
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> fields;

  // The first of two equal keys wins. A key without a value gives an empty view, while nullopt
  // means that the key is absent.
  [[nodiscard]] std::optional<std::string_view> text(std::string_view key) const {
    for (const auto& [k, v] : fields) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
  // A missing key, an empty value, trailing characters and a number too large for int all give
  // nullopt, so the readers need just one test.
  [[nodiscard]] std::optional<int> number(std::string_view key) const {
    const auto value = text(key);
    if (!value) return std::nullopt;
    int result = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), result);
    if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
    return result;
  }
};

// Counting the carriage return as blank lets lines that end in "\r\n" parse like those that end in
// "\n".
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Walks the line once, with the index i shared by both lambdas. For example, page id=0 file="a
// b.png" gives the tag page and the fields id with 0 and file with a b.png; the quotes are what
// lets a value contain blanks.
Line splitLine(std::string_view line) {
  Line result;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && isBlank(line[i])) ++i;
  };
  // Returns the text from i up to the first character that stop accepts and leaves i on that
  // character, or at the end of the line.
  auto word = [&](auto stop) {
    const std::size_t start = i;
    while (i < line.size() && !stop(line[i])) ++i;
    return line.substr(start, i - start);
  };
  skipBlanks();
  result.tag = word([](char c) { return isBlank(c); });
  // Blanks are skipped before the test, so trailing ones do not produce an empty field. Each round
  // consumes at least one character, even when a field starts with an equals sign and its key is
  // empty, so the loop ends.
  while (skipBlanks(), i < line.size()) {
    const std::string_view key = word([](char c) { return isBlank(c) || c == '='; });
    std::string_view value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        ++i;
        value = word([](char c) { return c == '"'; });
        // Steps over the closing quote. If it is missing, the value ran to the end of the line and
        // nothing is left to skip.
        if (i < line.size()) ++i;
      } else {
        value = word([](char c) { return isBlank(c); });
      }
    }
    result.fields.emplace_back(key, value);
  }
  return result;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Fills a font line by line; the first problem found is kept as the error.
class BitmapFont::Parser {
 public:
  // Writes into the font while reading, so a font whose parse failed is only partly filled and has
  // to be discarded.
  explicit Parser(BitmapFont& font) : font_(font) {}

  bool parse(std::string_view text) {
    if (text.substr(0, 3) == "BMF") return fail(0, "binary descriptions are not supported");
    int lineNumber = 0;
    // The line readers return nothing; a filled error_ is what ends the loop.
    while (!text.empty() && error_.empty()) {
      ++lineNumber;
      const std::size_t end = text.find('\n');
      readLine(splitLine(text.substr(0, end)), lineNumber);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    if (error_.empty()) checkComplete();
    return error_.empty();
  }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  // Later messages are dropped, which matters in checkComplete, where several checks can fail in a
  // row. Line number 0 marks an error that belongs to no single line.
  bool fail(int lineNumber, const std::string& message) {
    if (error_.empty()) {
      error_ = lineNumber > 0 ? formatString("line %d: %s", lineNumber, message.c_str()) : message;
    }
    return false;
  }

  // Lines with other tags are skipped, including blank lines, whose tag is empty.
  void readLine(const Line& line, int lineNumber) {
    if (line.tag == "info") {
      font_.fontSize_ = line.number("size").value_or(0);
    } else if (line.tag == "common") {
      readCommon(line, lineNumber);
    } else if (line.tag == "page") {
      readPage(line, lineNumber);
    } else if (line.tag == "char") {
      readChar(line, lineNumber);
    } else if (line.tag == "kerning") {
      readKerning(line, lineNumber);
    }
  }

  void readCommon(const Line& line, int lineNumber) {
    const auto lineHeight = line.number("lineHeight");
    const auto base = line.number("base");
    const auto pages = line.number("pages");
    if (!lineHeight || !base || !pages) {
      fail(lineNumber, "common needs lineHeight, base and pages");
    } else if (*lineHeight <= 0 || *lineHeight > kMaxMetric || !withinMetric(*base) ||
               *pages <= 0 || *pages > kMaxPages) {
      fail(lineNumber, "common has an impossible lineHeight or page count");
    } else {
      font_.lineHeight_ = *lineHeight;
      font_.base_ = *base;
      // Sets the number of valid page ids, so this line has to precede the page lines. The empty
      // strings mark pages whose file is still unknown, which checkComplete looks for.
      font_.pagePaths_.assign(static_cast<std::size_t>(*pages), std::string());
    }
  }

  // The id picks the place, so pages may come in any order; with two pages, ids 0 and 1 are
  // accepted and 2 is an error. File names are taken relative to the description: "a.png" named in
  // "fonts/a.fnt" is stored as "fonts/a.png".
  void readPage(const Line& line, int lineNumber) {
    const auto id = line.number("id");
    const auto file = line.text("file");
    if (font_.pagePaths_.empty()) {
      fail(lineNumber, "page before common");
    } else if (!id || *id < 0 || *id >= font_.pageCount() || !file || file->empty()) {
      fail(lineNumber, "page needs an id below the page count and a file");
    } else {
      font_.pagePaths_[static_cast<std::size_t>(*id)] = folderOf(font_.path_) + std::string(*file);
    }
  }

  // Offsets and the advance may be negative, but id, position and size may not. A repeated id
  // replaces the earlier char.
  void readChar(const Line& line, int lineNumber) {
    const auto id = line.number("id");
    const auto x = line.number("x");
    const auto y = line.number("y");
    const auto width = line.number("width");
    const auto height = line.number("height");
    const auto xOffset = line.number("xoffset");
    const auto yOffset = line.number("yoffset");
    const auto xAdvance = line.number("xadvance");
    // An absent or unreadable page counts as page 0. Whether the page exists is tested in
    // checkComplete, after all lines are read.
    const int page = line.number("page").value_or(0);
    if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance) {
      fail(lineNumber, "char needs id, x, y, width, height, xoffset, yoffset and xadvance");
    } else if (*id < 0 || *x < 0 || *y < 0 || *width < 0 || *height < 0 || page < 0) {
      fail(lineNumber, "char has a negative id, position, size or page");
    } else if (*id > kMaxCodePoint || *x > kMaxMetric || *y > kMaxMetric || *width > kMaxMetric ||
               *height > kMaxMetric || !withinMetric(*xOffset) || !withinMetric(*yOffset) ||
               !withinMetric(*xAdvance)) {
      fail(lineNumber, "char has an id, position, size or offset out of range");
    } else {
      font_.chars_[static_cast<char32_t>(*id)] =
          Char{{*x, *y, *width, *height}, *xOffset, *yOffset, *xAdvance, page};
    }
  }

  // The key is an ordered pair, so an amount for A followed by V does not apply to V followed by
  // A.
  void readKerning(const Line& line, int lineNumber) {
    const auto first = line.number("first");
    const auto second = line.number("second");
    const auto amount = line.number("amount");
    if (!first || !second || !amount || *first < 0 || *second < 0 || *first > kMaxCodePoint ||
        *second > kMaxCodePoint || !withinMetric(*amount)) {
      fail(lineNumber, "kerning needs first, second and amount in range");
    } else {
      font_.kernings_[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] = *amount;
    }
  }

  void checkComplete() {
    if (font_.pagePaths_.empty()) {
      fail(0, "no common line");
      return;
    }
    for (const std::string& page : font_.pagePaths_) {
      if (page.empty()) fail(0, "a page has no file");
    }
    if (font_.chars_.empty()) fail(0, "no chars");
    for (const auto& [id, c] : font_.chars_) {
      if (c.page >= font_.pageCount())
        fail(0, formatString("char %u is on a missing page", static_cast<unsigned>(id)));
    }
  }

  // Positions, sizes and offsets are bounded so that their sums and differences fit an int.
  static bool withinMetric(int value) { return value >= -kMaxMetric && value <= kMaxMetric; }

  static constexpr int kMaxPages = 256;
  // The limit is 65536, so the int difference of base and yOffset in glyph is at most 131072.
  static constexpr int kMaxMetric = 1 << 16;
  static constexpr int kMaxCodePoint = 0x10FFFF;
  BitmapFont& font_;
  std::string error_;
};

std::unique_ptr<BitmapFont> BitmapFont::loadFile(const std::string& path) {
  const auto bytes = text_detail::readFileBytes(path);
  if (!bytes) {
    log("text", "%s: %s", ("BitmapFont::load " + path).c_str(), "cannot read the file");
    return nullptr;
  }
  return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

std::unique_ptr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& path) {
  std::unique_ptr<BitmapFont> font(new BitmapFont());
  // The path must be set before parsing, because readPage takes the folder of the page files from
  // it. It is not opened here.
  font->path_ = path;
  Parser parser(*font);
  if (!parser.parse(text)) {
    log("text", "%s: %s", ("BitmapFont::load " + path).c_str(), parser.error().c_str());
    return nullptr;
  }
  return font;
}

const std::string& BitmapFont::pagePath(int page) const {
  ENG_ASSERT(page >= 0 && page < pageCount(), "bitmap font page out of range");
  return pagePaths_[static_cast<std::size_t>(page)];
}

const BitmapFont::Char* BitmapFont::findChar(char32_t codePoint) const {
  const auto it = chars_.find(codePoint);
  return it == chars_.end() ? nullptr : &it->second;
}

// The quad is relative to the baseline with y pointing up, while yOffset counts down from the top
// of the line. With base 26, yOffset 6 and height 20, the bottom edge lies at 26 - 6 - 20 = 0, so
// the glyph stands on the baseline.
std::optional<GlyphInfo> BitmapFont::glyph(char32_t codePoint) {
  const Char* c = findChar(codePoint);
  if (c == nullptr) {
    // insert reports whether the code point is new to the set, which keeps text drawn repeatedly
    // from logging the same missing char each time.
    if (reportedMissing_.insert(codePoint).second) {
      log("text", "%s: %s", ("BitmapFont::glyph " + path_).c_str(),
          formatString("no char U+%04X", static_cast<unsigned>(codePoint)).c_str());
    }
    return std::nullopt;
  }
  GlyphInfo info;
  info.advance = static_cast<float>(c->xAdvance);
  info.page = c->page;
  info.texRect = c->rect;
  const auto w = static_cast<float>(c->rect.width);
  const auto h = static_cast<float>(c->rect.height);
  info.quad =
      Rect(static_cast<float>(c->xOffset), static_cast<float>(base_ - c->yOffset) - h, w, h);
  return info;
}

float BitmapFont::kerning(char32_t left, char32_t right) {
  const auto it = kernings_.find({left, right});
  return it == kernings_.end() ? 0.0f : static_cast<float>(it->second);
}

LineMetrics BitmapFont::lineMetrics() const {
  return {static_cast<float>(lineHeight_), static_cast<float>(base_)};
}

}  // namespace eng
