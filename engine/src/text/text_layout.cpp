/*
 * Turns UTF-8 text into aligned lines and positioned glyph quads. toItems() pairs each kept
 * character with its glyph, breakLines() splits the items into index ranges, and layoutText()
 * measures those ranges before it places them. Wrapping, measuring and placing share walkPen(), so
 * they agree on advances and kerning. Items and ranges live in per-thread storage that the next
 * layout on the thread overwrites. Vertical positions grow upwards, so later lines have smaller
 * baselines.
 */
#include "eng/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "eng/base/utf8.h"
#include "text/line_break_rules.h"

namespace eng {
namespace {

using text_detail::canBreakBetween;
using text_detail::isBreakingSpace;

struct Item {
  char32_t codePoint;
  std::optional<GlyphInfo> glyph;  // none for '\n' and for code points the font lacks
};

// Half-open range of indices into Scratch::items; begin == end is an empty line.
struct LineRange {
  std::size_t begin;
  std::size_t end;
};

// What one layout works with, kept between layouts (per thread) so that laying out again
// reuses its storage.
struct Scratch {
  std::u32string codePoints;
  std::vector<Item> items;
  std::vector<LineRange> lines;
};

// Layouts on one thread share this storage, so a GlyphSource must not start another layout there
// while it is being asked for glyphs or kerning.
Scratch& scratch() {
  thread_local Scratch kept;
  return kept;
}

// Tabs show as spaces; other control characters except '\n' show as nothing.
void toItems(std::string_view utf8, GlyphSource& font, Scratch& work) {
  decodeUtf8(utf8, work.codePoints);
  std::vector<Item>& items = work.items;
  items.clear();
  for (char32_t c : work.codePoints) {
    if (c == U'\t') c = U' ';
    if (c == U'\n') {
      items.push_back({c, std::nullopt});
    } else if (c >= 0x20 && c != 0x7F) {
      items.push_back({c, font.glyph(c)});
    }
  }
}

// Ink may reach past the advance, as in slanted glyphs: advance 10 with a quad ending at 12 counts
// as 12.
float inkRight(const GlyphInfo& glyph) { return std::max(glyph.advance, glyph.quad.getMaxX()); }

// Calls visit(index, pen x) for each glyph of [begin, end), kerning applied, until it
// returns false.
template <class Visit>
void walkPen(const std::vector<Item>& items, LineRange range, GlyphSource& font, Visit visit) {
  float pen = 0;
  const Item* previous = nullptr;
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const Item& item = items[i];
    // An item without a glyph neither moves the pen nor becomes previous, so the glyphs on either
    // side of it are kerned as neighbours.
    if (!item.glyph) continue;
    if (previous != nullptr) pen += font.kerning(previous->codePoint, item.codePoint);
    if (!visit(i, pen)) return;
    pen += item.glyph->advance;
    previous = &item;
  }
}

float lineWidth(const std::vector<Item>& items, LineRange range, GlyphSource& font) {
  float width = 0;
  walkPen(items, range, font, [&](std::size_t i, float pen) {
    const Item& item = items[i];
    // Spaces move the pen but do not set the width themselves, so they count once a visible glyph
    // follows and are ignored at the end of a line.
    if (!isBreakingSpace(item.codePoint)) width = std::max(width, pen + inkRight(*item.glyph));
    return true;
  });
  return width;
}

// Where a line running from rest.begin to at most rest.end (the paragraph's end) stops
// when it may be maxWidth wide. The first glyph always stays, so every line makes progress.
std::size_t fitLine(const std::vector<Item>& items, LineRange rest, GlyphSource& font,
                    float maxWidth) {
  // Without a positive width there is no wrapping, and only '\n' ends a line.
  if (maxWidth <= 0) return rest.end;
  std::size_t lastBreak = rest.begin;
  std::size_t end = rest.end;
  walkPen(items, rest, font, [&](std::size_t i, float pen) {
    const Item& item = items[i];
    // lastBreak is the index that would start the next line. It is updated before the width test
    // so that a break right in front of the overflowing glyph can be used.
    if (i > rest.begin && canBreakBetween(items[i - 1].codePoint, item.codePoint)) lastBreak = i;
    // Spaces may run past the limit because lineWidth() ignores them at the end of a line.
    const bool hangs = isBreakingSpace(item.codePoint) || i == rest.begin;
    // The slack lets a line that matches the limit except for float rounding still fit.
    if (hangs || pen + inkRight(*item.glyph) <= maxWidth + 0.001f) return true;
    // In "aa bb" with the last b overflowing, lastBreak is 3 and "bb" moves down whole; a single
    // long word offers no break and is cut at i.
    end = lastBreak > rest.begin ? lastBreak : i;
    return false;
  });
  return end;
}

void breakLines(const std::vector<Item>& items, GlyphSource& font, float maxWidth,
                std::vector<LineRange>& lines) {
  lines.clear();
  // Empty text gives no lines at all, whereas a lone '\n' gives two empty ones.
  if (items.empty()) return;
  std::size_t paragraphStart = 0;
  while (true) {
    std::size_t paragraphEnd = paragraphStart;
    while (paragraphEnd < items.size() && items[paragraphEnd].codePoint != U'\n') ++paragraphEnd;
    std::size_t start = paragraphStart;
    // The body runs at least once, so an empty paragraph still yields a line.
    do {
      const std::size_t end = fitLine(items, {start, paragraphEnd}, font, maxWidth);
      lines.push_back({start, end});
      // Spaces at a wrap are dropped from the next line, and trailing ones do not open a line of
      // their own. Spaces that begin a paragraph are kept.
      start = end;
      while (start < paragraphEnd && isBreakingSpace(items[start].codePoint)) ++start;
    } while (start < paragraphEnd);
    if (paragraphEnd == items.size()) break;
    paragraphStart = paragraphEnd + 1;
  }
}

float alignedX(TextHAlignment alignment, float boxWidth, float width) {
  switch (alignment) {
    case TextHAlignment::kCenter:
      // The offset is rounded to a whole unit: box 100 and width 41 give 29.5, hence 30. Text
      // wider than its box gets a negative offset and sticks out on both sides.
      return std::round((boxWidth - width) * 0.5f);
    case TextHAlignment::kRight:
      return std::round(boxWidth - width);
    case TextHAlignment::kLeft:
      break;
  }
  return 0;
}

// Gives the upper edge of the first line, measured from the bottom of the box: for box 100 and
// content 40 that is 100 for top, 70 for centre and 40 for bottom.
float alignedTop(TextVAlignment alignment, float boxHeight, float contentHeight) {
  switch (alignment) {
    case TextVAlignment::kCenter:
      return std::round(boxHeight - (boxHeight - contentHeight) * 0.5f);
    case TextVAlignment::kBottom:
      return contentHeight;
    case TextVAlignment::kTop:
      break;
  }
  return boxHeight;
}

}  // namespace

TextLayout layoutText(std::string_view utf8, GlyphSource& font, const TextLayoutOptions& options) {
  TextLayout layout;
  layoutText(utf8, font, options, layout);
  return layout;
}

void layoutText(std::string_view utf8, GlyphSource& font, const TextLayoutOptions& options,
                TextLayout& layout) {
  Scratch& work = scratch();
  toItems(utf8, font, work);
  const std::vector<Item>& items = work.items;
  breakLines(items, font, options.dimensions.width, work.lines);
  const std::vector<LineRange>& ranges = work.lines;
  const LineMetrics metrics = font.lineMetrics();
  const float lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight;

  layout.lines.clear();
  layout.quads.clear();
  float contentWidth = 0;
  for (const LineRange& range : ranges) {
    // x and baseline stay 0 until the second loop, since alignment needs the final size and that
    // may depend on the widest line.
    layout.lines.push_back({lineWidth(items, range, font), 0, 0});
    contentWidth = std::max(contentWidth, layout.lines.back().width);
  }
  const float contentHeight = lineHeight * static_cast<float>(ranges.size());
  layout.size.width = options.dimensions.width > 0 ? options.dimensions.width : contentWidth;
  layout.size.height = options.dimensions.height > 0 ? options.dimensions.height : contentHeight;

  const float top = alignedTop(options.vAlignment, layout.size.height, contentHeight);
  for (std::size_t n = 0; n < ranges.size(); ++n) {
    TextLine& line = layout.lines[n];
    line.x = alignedX(options.hAlignment, layout.size.width, line.width);
    line.baseline = top - metrics.ascent - lineHeight * static_cast<float>(n);
    walkPen(items, ranges[n], font, [&](std::size_t i, float pen) {
      const Item& item = items[i];
      const GlyphInfo& glyph = *item.glyph;
      // Glyphs without ink need no quad, but walkPen() still adds their advance.
      if (glyph.quad.size.width <= 0 || glyph.quad.size.height <= 0) return true;
      const Rect rect(line.x + pen + glyph.quad.origin.x, line.baseline + glyph.quad.origin.y,
                      glyph.quad.size.width, glyph.quad.size.height);
      layout.quads.push_back(
          {rect, glyph.page, glyph.texRect, item.codePoint, static_cast<int>(n)});
      return true;
    });
  }
}

}  // namespace eng
