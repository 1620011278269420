// PNG through libpng. libpng reports errors by a long jump: every function that sets the jump
// target holds no object with a destructor and only calls on, and what it fills lives with
// its caller.

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "render/image_codec.h"

namespace eng {

namespace {

// Shared by a whole decode or encode call: libpng hands it back to the callbacks as the error
// pointer, so it has to outlive the png_struct.
struct PngContext {
  std::span<const std::uint8_t> input;  // decoding: the encoded bytes and the read position
  std::size_t offset = 0;
  std::vector<std::uint8_t>* output = nullptr;  // encoding: where the bytes go (not owned)
  // Fixed storage, so recording an error allocates nothing and the text survives the destruction
  // of the png_struct.
  char message[200] = "";
};

PngContext& contextOf(png_structp png) { return *static_cast<PngContext*>(png_get_error_ptr(png)); }

// Must not return, since libpng relies on that; the jump lands in readGuarded or writeGuarded,
// whichever set the target.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  PngContext& context = contextOf(png);
  std::snprintf(context.message, sizeof context.message, "PNG: %s", message);
  png_longjmp(png, 1);
}

// Warnings (a bad ancillary chunk, an odd gamma) do not stop the picture.
void onWarning(png_structp, png_const_charp) {}

void readInput(png_structp png, png_bytep out, std::size_t length) {
  PngContext& context = contextOf(png);
  // offset never passes the size, so the subtraction cannot wrap. With 10 bytes and offset 8, a
  // request for 4 fails since only 2 remain, and png_error leaves before the copy.
  if (length > context.input.size() - context.offset) png_error(png, "data ends early");
  std::memcpy(out, context.input.data() + context.offset, length);
  context.offset += length;
}

void writeOutput(png_structp png, png_bytep data, std::size_t length) {
  std::vector<std::uint8_t>& out = *contextOf(png).output;
  out.insert(out.end(), data, data + length);
}

void flushOutput(png_structp) {}

// Every colour type becomes 8-bit RGBA; gamma is left as stored.
void requestRgba8(png_structp png, png_infop info) {
  const png_byte colourType = png_get_color_type(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  // Scales packed grey to whole bytes: a 1-bit sample of 1 becomes 255.
  if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
    png_set_expand_gray_1_2_4_to_8(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // Adds an opaque fourth byte where a row has no alpha by now; rows that have one keep it.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
}

// False, with the reason kept for the caller, when the picture breaks the limits.
bool fitsLimits(png_structp png, png_uint_32 width, png_uint_32 height, const ImageLimits& limits) {
  // tooLarge may own heap memory that a jump would leak, so this function returns and leaves the
  // jump to readImage.
  const std::optional<std::string> tooLarge = checkImageSize(width, height, limits);
  if (tooLarge) {
    PngContext& context = contextOf(png);
    std::snprintf(context.message, sizeof context.message, "PNG: %s", tooLarge->c_str());
  }
  return !tooLarge;
}

void readImage(png_structp png, png_infop info, const ImageLimits& limits, DecodedPixels& out) {
  png_set_user_limits(png, static_cast<png_uint_32>(limits.maxSide),
                      static_cast<png_uint_32>(limits.maxSide));
  png_read_info(png, info);
  // Read before the conversions are applied, because afterwards the info describes the RGBA output
  // instead of the stored picture.
  out.opaque = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 &&
               png_get_valid(png, info, PNG_INFO_tRNS) == 0;
  requestRgba8(png, info);
  // Interlaced files take 7 passes over the same rows, others 1; each pass adds pixels to what the
  // earlier ones left in out.rgba.
  const int passes = png_set_interlace_handling(png);
  // Comes after all the requests, and makes the row size read below that of the converted output.
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!fitsLimits(png, width, height, limits)) png_longjmp(png, 1);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // png_read_row writes as many bytes as libpng reports, so any other size would not match the
  // rows of out.rgba.
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size");
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.assign(rowBytes * height, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, &out.rgba[y * rowBytes], nullptr);
  }
}

// Its stack frame must still be live when libpng jumps, so the reading is called from inside it.
// setjmp gives 0 at first and 1 after an error.
bool readGuarded(png_structp png, png_infop info, const ImageLimits& limits, DecodedPixels& out) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  readImage(png, info, limits, out);
  return true;
}

void writeImage(png_structp png, png_infop info, const std::uint8_t* rgba, int width, int height) {
  png_set_write_fn(png, nullptr, writeOutput, flushOutput);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgba + static_cast<std::size_t>(y) * rowBytes);
  }
  png_write_end(png, nullptr);
}

bool writeGuarded(png_structp png, png_infop info, const std::uint8_t* rgba, int width,
                  int height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  writeImage(png, info, rgba, width, height);
  return true;
}

}  // namespace

// An empty optional means success; otherwise the text is the reason, and out may be partly filled.
std::optional<std::string> decodePng(std::span<const std::uint8_t> encoded,
                                     const ImageLimits& limits, DecodedPixels& out) {
  PngContext context;
  context.input = encoded;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "PNG: cannot start the decoder";
  }
  png_set_read_fn(png, nullptr, readInput);
  const bool decoded = readGuarded(png, info, limits, out);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) return std::string(context.message);
  return std::nullopt;
}

// Appends to out without clearing it, and a failure can leave part of a picture there.
std::optional<std::string> encodePng(const std::uint8_t* rgba, int width, int height,
                                     std::vector<std::uint8_t>& out) {
  PngContext context;
  context.output = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "PNG: cannot start the encoder";
  }
  const bool encoded = writeGuarded(png, info, rgba, width, height);
  png_destroy_write_struct(&png, &info);
  if (!encoded) return std::string(context.message);
  return std::nullopt;
}

}  // namespace eng
