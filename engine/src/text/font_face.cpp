/*
 * Loads font faces through FreeType and renders their glyphs, optionally widened by an outline,
 * into 8-bit coverage bitmaps. loadFile maps the file and passes it to loadBytes, which gathers
 * library, bytes, face and stroker in a Handles object, sets the size and constructs the FontFace.
 * Glyph queries and render then work on that one FreeType face. render overwrites the face's
 * single glyph slot, so calls on the same FontFace must not overlap between threads.
 */
#include "eng/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <atomic>
#include <cmath>

#include "eng/base/log.h"
#include "text/font_file.h"

namespace eng {
namespace {

using LibraryHandle = std::shared_ptr<FT_LibraryRec_>;

// One FreeType library for the process; every face keeps it alive until the face is gone.
LibraryHandle sharedLibrary() {
  // The static initialiser runs once, even with several threads. A failed start is remembered as
  // an empty handle, which loadBytes turns into null.
  static const LibraryHandle library = [] {
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
      log("text", "%s: %s", "FT_Init_FreeType", "FreeType could not start");
      return LibraryHandle();
    }
    return LibraryHandle(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  }();
  return library;
}

// Ids start at 1, and the atomic counter keeps them distinct when faces are created on several
// threads.
std::uint64_t nextFaceId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

// FreeType measures in 1/64 pixel here, so 96 becomes 1.5.
float fromFixed26_6(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

void logFailure(const std::string& operation, const char* message) {
  log("text", "%s: %s", operation.c_str(), message);
}

// Copies 8-bit grey or 1-bit mono FreeType bitmaps into a coverage bitmap.
std::optional<GlyphBitmap> copyBitmap(const FT_Bitmap& source) {
  GlyphBitmap bitmap;
  bitmap.width = static_cast<int>(source.width);
  bitmap.height = static_cast<int>(source.rows);
  bitmap.alpha.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  // A glyph without pixels, such as a space, is a success and returns before its pixel format is
  // looked at.
  if (bitmap.alpha.empty()) return bitmap;
  const bool grey = source.pixel_mode == FT_PIXEL_MODE_GRAY;
  if (!grey && source.pixel_mode != FT_PIXEL_MODE_MONO) return std::nullopt;
  for (int row = 0; row < bitmap.height; ++row) {
    // Rows are pitch bytes apart, which can exceed the width because of padding. The signed cast
    // keeps a negative pitch correct.
    const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
    for (int column = 0; column < bitmap.width; ++column) {
      // Mono rows pack eight pixels into a byte, the leftmost in the highest bit: column 10 is in
      // byte 1, shifted right by 5.
      const bool monoSet = ((line[column >> 3] >> (7 - (column & 7))) & 1) != 0;
      bitmap.alpha[static_cast<std::size_t>(row) * bitmap.width + column] =
          grey ? line[column] : (monoSet ? 255 : 0);
    }
  }
  return bitmap;
}

}  // namespace

// Owns the FreeType objects of one face. The destructor body runs before the members are
// destroyed, so stroker and face are released while the library and bytes they depend on still
// exist.
struct FontFace::Handles {
  LibraryHandle library;
  FontBytes bytes;  // FreeType reads from these for the face's whole life
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;

  ~Handles() {
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    if (face != nullptr) FT_Done_Face(face);
  }
};

std::unique_ptr<FontFace> FontFace::loadFile(const std::string& path, float pixelSize,
                                             int faceIndex) {
  FontBytes bytes = text_detail::mapFontFile(path);
  if (!bytes) {
    logFailure("FontFace::loadFile " + path, "cannot read the file");
    return nullptr;
  }
  return loadBytes(std::move(bytes), pixelSize, faceIndex, path);
}

std::unique_ptr<FontFace> FontFace::loadBytes(FontBytes bytes, float pixelSize, int faceIndex,
                                              const std::string& name) {
  const std::string operation = "FontFace::load " + name;
  auto handles = std::make_unique<Handles>();
  handles->library = sharedLibrary();
  handles->bytes = std::move(bytes);
  // The negated comparison refuses a NaN size along with zero and negative ones.
  if (!handles->library || !handles->bytes || !(pixelSize > 0.0f)) {
    logFailure(operation, "no font data or no size");
    return nullptr;
  }
  if (FT_New_Memory_Face(handles->library.get(), handles->bytes->data(),
                         static_cast<FT_Long>(handles->bytes->size()), faceIndex,
                         &handles->face) != 0) {
    // Keeps the destructor from releasing a face that was not created.
    handles->face = nullptr;
    logFailure(operation, "not a font FreeType can read");
    return nullptr;
  }
  FT_Face face = handles->face;
  // The size is given in 1/64 point, and at 72 dpi a point is one pixel, so 16.5 pixels become
  // 1056. If a bitmap font refuses that size, its first fixed size is used, which may differ from
  // the requested one.
  const bool sized =
      FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72) ==
          0 ||
      (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0);
  if (!sized) {
    logFailure(operation, "the face cannot be set to that size");
    return nullptr;
  }
  // The stroker is optional: without it the face still loads, and render draws plain glyphs even
  // when an outline is requested.
  if (FT_IS_SCALABLE(face) && FT_Stroker_New(handles->library.get(), &handles->stroker) != 0) {
    handles->stroker = nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(handles), pixelSize, name));
}

FontFace::FontFace(std::unique_ptr<Handles> handles, float pixelSize, std::string name)
    : handles_(std::move(handles)),
      id_(nextFaceId()),
      pixelSize_(pixelSize),
      name_(std::move(name)) {
  const FT_Face face = handles_->face;
  familyName_ = face->family_name != nullptr ? face->family_name : "";
  // These metrics belong to the size chosen in loadBytes, so the size has to be set before
  // construction.
  const FT_Size_Metrics& size = face->size->metrics;
  metrics_.ascender = fromFixed26_6(size.ascender);
  metrics_.descender = fromFixed26_6(size.descender);
  metrics_.lineHeight = fromFixed26_6(size.height);
}

FontFace::~FontFace() = default;

// Gives 0, the index of the missing glyph, for a code point the font does not map.
std::uint32_t FontFace::glyphIndex(char32_t codePoint) const {
  return FT_Get_Char_Index(handles_->face, codePoint);
}

bool FontFace::hasKerning() const { return FT_HAS_KERNING(handles_->face); }

// Takes glyph indices, not code points; a failed lookup counts as no kerning.
float FontFace::kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const {
  if (!hasKerning()) return 0.0f;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(handles_->face, leftGlyph, rightGlyph, FT_KERNING_DEFAULT, &delta) != 0) {
    return 0.0f;
  }
  return fromFixed26_6(delta.x);
}

std::optional<RenderedGlyph> FontFace::render(std::uint32_t glyph, float outlineWidth) const {
  const FT_Face face = handles_->face;
  const FT_Int32 flags = FT_IS_SCALABLE(face) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
  const std::string operation = "FontFace::render " + name_;
  if (FT_Load_Glyph(face, glyph, flags) != 0) {
    logFailure(operation, "FreeType cannot load the glyph");
    return std::nullopt;
  }
  RenderedGlyph result;
  // Taken before stroking, so an outline does not change the spacing.
  result.advance = fromFixed26_6(face->glyph->advance.x);
  const bool stroke = outlineWidth > 0.0f && handles_->stroker != nullptr &&
                      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  std::optional<GlyphBitmap> bitmap;
  if (stroke) {
    FT_Glyph copy = nullptr;
    if (FT_Get_Glyph(face->glyph, &copy) == 0) {
      // The radius is in 1/64 pixel: an outline width of 2 becomes 128 and extends the shape by 2
      // pixels on each side.
      FT_Stroker_Set(handles_->stroker, static_cast<FT_Fixed>(std::lround(outlineWidth * 64.0f)),
                     FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // The 0 selects the outer border, so the result is the whole enlarged shape, not a hollow
      // ring. The final 1 in both calls destroys the glyph being replaced, leaving copy as the one
      // object to release.
      if (FT_Glyph_StrokeBorder(&copy, handles_->stroker, 0, 1) == 0 &&
          FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
        bitmap = copyBitmap(bitmapGlyph->bitmap);
        result.left = bitmapGlyph->left;
        result.top = bitmapGlyph->top;
      }
      // copyBitmap has duplicated the pixels by now, so the result does not depend on this glyph.
      // It is released after a failed stroke as well.
      FT_Done_Glyph(copy);
    }
  } else if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    bitmap = copyBitmap(face->glyph->bitmap);
    result.left = face->glyph->bitmap_left;
    result.top = face->glyph->bitmap_top;
  }
  if (!bitmap) {
    logFailure(operation, "FreeType cannot rasterise the glyph");
    return std::nullopt;
  }
  result.bitmap = std::move(*bitmap);
  return result;
}

}  // namespace eng
