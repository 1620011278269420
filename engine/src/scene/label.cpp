/*
 * Draws a text as one textured quad per glyph, taken from a TrueType font's glyph atlas or a
 * bitmap font's page images. Changes of text or layout options go through relayout(), which places
 * the glyphs and groups them by page into runs. draw() turns them into transformed quads, only
 * when something they depend on has changed, and adds one command per run. glyphs_ and quads_ run
 * in parallel, and a run names a range of both by its begin and its end, the end not included.
 */
#include "eng/scene/label.h"

#include <algorithm>
#include <span>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "eng/text/bitmap_font.h"
#include "eng/text/font_cache.h"
#include "eng/text/true_type_font.h"
#include "scene/glyph_page_textures.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

constexpr const char* kTag = "Label";

TextLayoutOptions layoutOptions(const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  TextLayoutOptions options;
  options.dimensions = dimensions;
  options.hAlignment = h;
  options.vAlignment = v;
  return options;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  const std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
  // If the file lookup finds nothing, the font cache gets the name as given.
  TrueTypeFont* font =
      FontCache::getInstance().trueTypeFont(path.empty() ? fontFile : path, fontSize);
  return createAutoreleased<Label>(text, font, layoutOptions(dimensions, hAlignment, vAlignment));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& family,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
  TrueTypeFont* font = FontCache::getInstance().systemFont(family, fontSize);
  return createAutoreleased<Label>(text, font, layoutOptions(dimensions, hAlignment, vAlignment));
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth) {
  const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
  BitmapFont* font = FontCache::getInstance().bitmapFont(path.empty() ? fntFile : path);
  // Only the width is passed on as a limit; the height is left at 0.
  return createAutoreleased<Label>(
      text, font, layoutOptions({maxLineWidth, 0}, hAlignment, TextVAlignment::kTop));
}

Label::Label() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }
Label::~Label() = default;

bool Label::init(const std::string& text, TrueTypeFont* font, const TextLayoutOptions& options) {
  if (font == nullptr) {
    log(kTag, "%s: %s", "create", "no font to draw with");
    return false;
  }
  font_ = font;
  // Only one of trueType_ and bitmapFont_ is set, and the drawing code tests them to learn where a
  // page's pixels come from. font_ is the common view that the layout needs.
  trueType_ = font;
  return initCommon(text, options);
}

bool Label::init(const std::string& text, BitmapFont* font, const TextLayoutOptions& options) {
  if (font == nullptr) return false;  // the font cache has logged
  font_ = font;
  bitmapFont_ = font;
  return initCommon(text, options);
}

bool Label::initCommon(const std::string& text, const TextLayoutOptions& options) {
  text_ = text;
  options_ = options;
  // Reads font_, so both forms of init() set it before they come here.
  relayout();
  return true;
}

// --- text and layout ---------------------------------------------------------------

void Label::setString(const std::string& text) {
  // The same text keeps its layout and quads, so setting it every frame costs only the comparison.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setDimensions(float width, float height) {
  if (options_.dimensions == Size(width, height)) return;
  options_.dimensions = Size(width, height);
  relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (options_.hAlignment == hAlignment && options_.vAlignment == vAlignment) return;
  options_.hAlignment = hAlignment;
  options_.vAlignment = vAlignment;
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  setAlignment(alignment, options_.vAlignment);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  setAlignment(options_.hAlignment, alignment);
}

void Label::setLineHeight(float height) {
  if (options_.lineHeight == height) return;
  options_.lineHeight = height;
  relayout();
}

// The order matters: layoutText() fills layout_, from which both the content size and the runs are
// taken. The quads are only marked here, since their corners depend on a transform that draw() is
// given.
void Label::relayout() {
  layoutText(text_, *font_, options_, layout_);
  setContentSize(layout_.size);
  buildRuns();
  quadsDirty_ = true;
}

void Label::buildRuns() {
  // Glyphs of one page (most labels) come in page order already: no sorted copy then.
  std::span<const GlyphQuad> quads = layout_.quads;
  std::vector<GlyphQuad> sorted;
  if (!std::ranges::is_sorted(quads, {}, &GlyphQuad::page)) {
    sorted.assign(quads.begin(), quads.end());
    // Stable, so glyphs of one page keep their text order. Pages 0, 1, 0 become 0, 0, 1 and need
    // two runs instead of three.
    std::ranges::stable_sort(sorted, {}, &GlyphQuad::page);
    quads = sorted;
  }
  glyphs_.clear();
  // Runs are reused in order: a new text on the same pages keeps their commands and textures.
  std::size_t runCount = 0;
  for (const GlyphQuad& quad : quads) {
    // A change of page opens the next run, and sorted input guarantees that a page does not come
    // up again later.
    if (runCount == 0 || runs_[runCount - 1].page != quad.page) startRun(runCount++, quad.page);
    PageRun& run = runs_[runCount - 1];
    // Read after startRun() has chosen the texture, and remembered so that pageTexturesResized()
    // can tell when these coordinates no longer fit.
    run.texturePixels = pagePixels(run);
    const Size& page = run.texturePixels;
    const PixelRect& t = quad.texRect;
    // From pixels to 0..1: x 64 in a page image that starts at 128 of a 512-wide texture gives
    // (128 + 64) / 512 = 0.375. A page of unknown size, such as a bitmap page without a texture,
    // gets empty coordinates instead of a division by zero.
    const Rect uv = page.width > 0 && page.height > 0
                        ? Rect((run.regionOrigin.x + t.x) / page.width,
                               (run.regionOrigin.y + t.y) / page.height, t.width / page.width,
                               t.height / page.height)
                        : Rect::ZERO;
    glyphs_.push_back({quad.rect, uv, quad.page});
    run.end = glyphs_.size();
  }
  // Drops the runs left over from a text that used more pages.
  runs_.resize(runCount);
  // New quads hold no glyph data yet. Both callers set quadsDirty_, so rebuildQuads() fills them
  // before they are drawn.
  quads_.resize(glyphs_.size());
}

void Label::startRun(std::size_t index, int page) {
  // Runs are opened in order, so the index is at most one past the end. The command sits behind a
  // pointer because the renderer is given its address, which must not change when runs_ grows.
  if (index == runs_.size()) runs_.emplace_back().command = std::make_unique<QuadCommand>();
  PageRun& run = runs_[index];
  run.begin = glyphs_.size();
  // A run that stays on its page keeps its texture. A bitmap page whose texture is missing is
  // asked for again at each layout.
  if (run.page == page && (bitmapFont_ == nullptr || run.texture != nullptr)) return;
  run.page = page;
  if (bitmapFont_ != nullptr) {
    const TextureRegion region =
        TextureCache::getInstance().getRegionForFile(bitmapFont_->pagePath(page));
    // The page image may be packed into a larger atlas texture, so its origin there is kept and
    // added to the glyph coordinates.
    run.texture = region.texture;
    run.regionOrigin = region.rect.origin;
  }
}

// --- look ------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) {
  if (textColor_ == color) return;
  textColor_ = color;
  quadsDirty_ = true;
}

// --- drawing ---------------------------------------------------------------------

Size Label::pagePixels(const PageRun& run) const {
  if (trueType_ != nullptr) {
    // Read from the atlas each time, as its pages can grow after this label was laid out.
    const GlyphAtlasPage& page = trueType_->atlas().page(run.page);
    return {static_cast<float>(page.width()), static_cast<float>(page.height())};
  }
  return run.texture != nullptr ? run.texture->getContentSizeInPixels() : Size();
}

// Compares the present sizes with those the texture coordinates were divided by. If a page grew
// from 256 to 512 rows, an old v of 0.5 would point at row 256 instead of 128.
bool Label::pageTexturesResized() const {
  return std::ranges::any_of(
      runs_, [this](const PageRun& run) { return pagePixels(run) != run.texturePixels; });
}

Texture2D* Label::pageTexture(PageRun& run) {
  if (trueType_ != nullptr) {
    // Also uploads rows changed since the last call, so it has to be asked at each draw and its
    // result is not kept in the run.
    return GlyphPageTextures::getInstance().textureFor(trueType_->atlas(), run.page);
  }
  return run.texture.get();
}

// Corners are stored already transformed and coloured, so a new transform or colour means a
// rebuild. Relies on quads_ being as long as glyphs_, which buildRuns() sees to.
void Label::rebuildQuads(const Mat4& transform, Color4B color) {
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    quads_[i] = transformedQuad(transform, glyphs_[i].rect, texCoordsForUv(glyphs_[i].uv), color);
  }
  lastColor_ = color;
  quadsDirty_ = false;
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr || glyphs_.empty()) return;
  const Color3B& tint = getDisplayedColor();
  // The node's tint and the text colour are multiplied channel by channel, so white in either
  // leaves the other as it is.
  const Color3B color{multiplyChannels(tint.r, textColor_.r),
                      multiplyChannels(tint.g, textColor_.g),
                      multiplyChannels(tint.b, textColor_.b)};
  const Color4B vertex = vertexColor(color, multiplyChannels(getDisplayedOpacity(), textColor_.a),
                                     BlendFunc::ALPHA_PREMULTIPLIED);
  // Checked at each draw because the atlas is shared: another label's text can enlarge a page
  // without this label hearing of it.
  if (pageTexturesResized()) {
    runs_.clear();  // a page that grew may have moved its image: look each up again
    buildRuns();
    quadsDirty_ = true;
  }
  // Otherwise the quads of an earlier frame are used again. Comparing the final colour also
  // catches a tint or opacity that changed outside this class's setters.
  if (quadsDirty_ || (flags & kFlagTransformDirty) != 0 || vertex != lastColor_) {
    rebuildQuads(transform, vertex);
  }
  if (program_ == nullptr) program_ = texturedProgram(false);
  for (PageRun& run : runs_) {
    Texture2D* texture = pageTexture(run);
    // Only the glyphs of this page are left out; the other runs are still drawn.
    if (texture == nullptr) continue;
    // Each command covers its own run: with three glyphs on the first page and two on the second,
    // the ranges are 0 to 3 and 3 to 5.
    run.command->init(getGlobalZOrder(), texture, program_, BlendFunc::ALPHA_PREMULTIPLIED,
                      std::span<const Quad>(quads_).subspan(run.begin, run.end - run.begin));
    renderer->addCommand(run.command.get());
  }
}

}  // namespace eng
