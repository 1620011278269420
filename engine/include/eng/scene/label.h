#pragma once
// Label: text drawn from a TrueType font file, an installed (system) font or a bitmap
// font (.fnt with page images).
//
// The text is laid out again only when the text, the font, the dimensions or the
// alignment change; the content size is the layout's (the dimensions where given).
// Glyphs are drawn as quads batched per font page, one quad command a page. TrueType
// and system-font labels share the glyph atlas, whose pages are uploaded as they fill.
// The anchor defaults to the centre.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture2d.h"
#include "eng/scene/node.h"
#include "eng/text/text_layout.h"

namespace eng {

class BitmapFont;
class GlyphSource;
class ShaderProgram;
class TrueTypeFont;

class Label : public Node {
 public:
  // A font file that cannot be read falls back to the default system font (logged).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::kLeft,
                              TextVAlignment vAlignment = TextVAlignment::kTop);
  // family: an installed family ("Arial"), "" or "xxx" for the default Chinese-capable
  // face; glyphs the face lacks come from the CJK fallback.
  static Label* createWithSystemFont(const std::string& text, const std::string& family,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::kLeft,
                                     TextVAlignment vAlignment = TextVAlignment::kTop);
  // Null (logged) when the .fnt file is missing or malformed. maxLineWidth 0: no wrapping.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::kLeft,
                                 float maxLineWidth = 0);

  Label();
  ~Label() override;
  using Node::init;
  bool init(const std::string& text, TrueTypeFont* font, const TextLayoutOptions& options);
  bool init(const std::string& text, BitmapFont* font, const TextLayoutOptions& options);

  // --- text and layout ---------------------------------------------------------
  void setString(const std::string& text);
  [[nodiscard]] const std::string& getString() const { return text_; }
  // The box the text is laid out in; width 0 does not wrap, height 0 fits the lines.
  void setDimensions(float width, float height);
  [[nodiscard]] const Size& getDimensions() const { return options_.dimensions; }
  // Wrapping width with the height fitting the lines.
  void setMaxLineWidth(float width) { setDimensions(width, 0); }
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment alignment);
  void setVerticalAlignment(TextVAlignment alignment);
  [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return options_.hAlignment; }
  [[nodiscard]] TextVAlignment getVerticalAlignment() const { return options_.vAlignment; }
  // Baseline to baseline; 0 uses the font's.
  void setLineHeight(float height);
  [[nodiscard]] float getLineHeight() const { return options_.lineHeight; }
  [[nodiscard]] std::size_t getLineCount() const { return layout_.lines.size(); }
  [[nodiscard]] const TextLayout& getLayout() const { return layout_; }

  // --- look --------------------------------------------------------------------
  // Multiplied with the node's displayed colour and opacity (white by default).
  void setTextColor(const Color4B& color);
  [[nodiscard]] const Color4B& getTextColor() const { return textColor_; }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

 private:
  // The glyphs of one font page, drawn with one command.
  struct PageRun {
    int page = 0;
    std::size_t begin = 0;  // range in glyphs_
    std::size_t end = 0;
    RefPtr<Texture2D> texture;  // bitmap fonts: the page image's texture (or atlas page)
    Vec2 regionOrigin;          // where the page image starts in that texture
    Size texturePixels;         // the page's size in pixels when the glyphs were placed
    std::unique_ptr<QuadCommand> command;
  };
  struct PlacedGlyph {
    Rect rect;  // in the content box
    Rect uv;    // normalised texture coordinates, origin at the first row
    int page = 0;
  };

  bool initCommon(const std::string& text, const TextLayoutOptions& options);
  void relayout();
  void buildRuns();
  // Makes runs_[index] (a new one at the end, else a reused one) the run of `page` starting
  // at the next glyph; a bitmap font page's texture is looked up unless the run had it.
  void startRun(std::size_t index, int page);
  [[nodiscard]] Texture2D* pageTexture(PageRun& run);
  // The size in pixels of the page a run draws from: the glyph atlas page, or the bitmap
  // font page's texture (empty without one).
  [[nodiscard]] Size pagePixels(const PageRun& run) const;
  // Whether a page changed size (a glyph or image atlas page grew) since buildRuns().
  [[nodiscard]] bool pageTexturesResized() const;
  void rebuildQuads(const Mat4& transform, Color4B color);

  std::string text_;
  GlyphSource* font_ = nullptr;       // the font cache's; not owned
  TrueTypeFont* trueType_ = nullptr;  // font_ when it is TrueType; not owned
  BitmapFont* bitmapFont_ = nullptr;  // font_ when it is a bitmap font; not owned
  TextLayoutOptions options_;
  TextLayout layout_;
  Color4B textColor_ = Color4B::WHITE;

  std::vector<PlacedGlyph> glyphs_;  // ordered by page
  std::vector<PageRun> runs_;
  ShaderProgram* program_ = nullptr;  // the shader cache's, looked up once; not owned
  std::vector<Quad> quads_;           // world space, one per glyph
  bool quadsDirty_ = true;
  Color4B lastColor_;
};

}  // namespace eng
