#pragma once
// FontFace: one TrueType/OpenType face (a TTF, OTF or one face of a TTC) at one pixel size.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eng/text/glyph_bitmap.h"

namespace eng {

// The read-only bytes of a font file: held in memory, or a mapping of the file, whose pages
// become resident only where FreeType reads and stay clean file-backed memory.
class FontData {
 public:
  explicit FontData(std::vector<std::uint8_t> bytes)
      : held_(std::move(bytes)), bytes_(held_.data(), held_.size()) {}
  // Bytes that `release` gives back when the data goes (the unmapping of a file).
  FontData(std::span<const std::uint8_t> bytes, std::function<void()> release)
      : bytes_(bytes), release_(std::move(release)) {}
  ~FontData() {
    if (release_) release_();
  }
  FontData(const FontData&) = delete;
  FontData& operator=(const FontData&) = delete;

  [[nodiscard]] const std::uint8_t* data() const { return bytes_.data(); }
  [[nodiscard]] std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> held_;
  std::span<const std::uint8_t> bytes_;
  std::function<void()> release_;
};

// Font bytes shared by every size of the same file; FreeType reads them for a face's life.
using FontBytes = std::shared_ptr<const FontData>;

// Metrics of a face at its size, in pixels, y up.
struct FaceMetrics {
  float ascender = 0;    // above the baseline
  float descender = 0;   // below the baseline, negative
  float lineHeight = 0;  // baseline to baseline
};

// A rasterised glyph: coverage bitmap and where it sits relative to the pen.
struct RenderedGlyph {
  GlyphBitmap bitmap;
  int left = 0;  // pen to the bitmap's left edge
  int top = 0;   // baseline up to the bitmap's top row
  float advance = 0;
};

class FontFace {
 public:
  // Loads a face from a file; null with one log line when unreadable or not a font.
  [[nodiscard]] static std::unique_ptr<FontFace> loadFile(const std::string& path, float pixelSize,
                                                          int faceIndex = 0);
  // Loads a face from font bytes shared with other sizes of the same file; `name`
  // appears in log lines.
  [[nodiscard]] static std::unique_ptr<FontFace> loadBytes(FontBytes bytes, float pixelSize,
                                                           int faceIndex, const std::string& name);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Unique among all faces loaded in this process; atlas keys use it.
  [[nodiscard]] std::uint64_t id() const { return id_; }
  [[nodiscard]] float pixelSize() const { return pixelSize_; }
  [[nodiscard]] const std::string& familyName() const { return familyName_; }
  [[nodiscard]] const FaceMetrics& metrics() const { return metrics_; }

  // The face's glyph for a code point; 0 (the missing-glyph box) when it has none.
  [[nodiscard]] std::uint32_t glyphIndex(char32_t codePoint) const;
  [[nodiscard]] bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }
  [[nodiscard]] bool hasKerning() const;
  // Pair kerning from the face's kerning table in pixels; 0 without one.
  [[nodiscard]] float kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const;
  // Renders a glyph, optionally as the outside stroke of the given width in pixels
  // (the outline a label draws beneath the fill). Nothing, logged, when FreeType fails.
  [[nodiscard]] std::optional<RenderedGlyph> render(std::uint32_t glyphIndex,
                                                    float outlineWidth = 0) const;

 private:
  struct Handles;
  FontFace(std::unique_ptr<Handles> handles, float pixelSize, std::string name);

  std::unique_ptr<Handles> handles_;
  std::uint64_t id_;
  float pixelSize_;
  std::string name_;
  std::string familyName_;
  FaceMetrics metrics_;
};

}  // namespace eng
