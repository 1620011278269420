// JPEG through libjpeg-turbo. libjpeg reports errors by a long jump: every function that sets
// the jump target holds no object with a destructor and only calls on, and what it fills
// lives with its caller.

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "render/image_codec.h"

namespace eng {

namespace {

constexpr int kRgbaComponents = 4;

// The manager must stay the first member: libjpeg keeps only a pointer to it, and errorsOf casts
// that pointer back to the whole struct.
struct JpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  // Room for the longest libjpeg text plus the "JPEG: " prefix; filled by onError or fail and read
  // after the codec returns.
  char message[JMSG_LENGTH_MAX + 8] = "";
};

JpegErrors& errorsOf(j_common_ptr info) { return *reinterpret_cast<JpegErrors*>(info->err); }

// libjpeg requires that error_exit does not return. The text is formatted first, then the jump
// lands in readGuarded or writeGuarded, where setjmp yields 1.
[[noreturn]] void onError(j_common_ptr info) {
  JpegErrors& errors = errorsOf(info);
  char text[JMSG_LENGTH_MAX];
  errors.manager.format_message(info, text);
  std::snprintf(errors.message, sizeof errors.message, "JPEG: %s", text);
  std::longjmp(errors.jump, 1);
}

// Warnings (corrupt data that the decoder can skip) do not stop the picture.
void onMessage(j_common_ptr, int) {}

void installErrors(JpegErrors& errors) {
  // Fills in the default handlers, so the two overrides must come after it.
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = onError;
  errors.manager.emit_message = onMessage;
}

// Records a refusal made by this code rather than by libjpeg. It does not jump: the caller returns
// false itself.
void fail(j_decompress_ptr info, const std::string& reason) {
  JpegErrors& errors = errorsOf(reinterpret_cast<j_common_ptr>(info));
  std::snprintf(errors.message, sizeof errors.message, "JPEG: %s", reason.c_str());
}

// False, with the reason kept for the caller, when the picture breaks the limits.
bool fitsLimits(j_decompress_ptr info, const ImageLimits& limits) {
  const std::optional<std::string> tooLarge =
      checkImageSize(info->image_width, info->image_height, limits);
  if (tooLarge) fail(info, *tooLarge);
  return !tooLarge;
}

// Decodes in the order libjpeg demands: create, source, header, start, rows. It runs under the
// jump target of readGuarded, and its results go into out, which outlives a jump.
bool readImage(j_decompress_ptr info, std::span<const std::uint8_t> encoded,
               const ImageLimits& limits, DecodedPixels& out) {
  jpeg_create_decompress(info);
  // Progressive pictures keep every coefficient in memory: bound that too.
  info->mem->max_memory_to_use = static_cast<long>(limits.maxDecodedBytes * 2);
  jpeg_mem_src(info, encoded.data(), static_cast<unsigned long>(encoded.size()));
  jpeg_read_header(info, TRUE);
  // The header gives the size, so an oversized picture is refused before its pixels are allocated.
  if (!fitsLimits(info, limits)) return false;
  // libjpeg has no conversion from these colour spaces to RGB.
  if (info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK) {
    fail(info, "CMYK pictures are not supported");
    return false;
  }
  // Set between the header, which picks a default output, and the start, which fixes it. This
  // libjpeg-turbo format writes alpha as 255, which is why opaque is set below.
  info->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  if (info->output_components != kRgbaComponents || !fitsLimits(info, limits)) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(info->output_width) * kRgbaComponents;
  out.width = static_cast<int>(info->output_width);
  out.height = static_cast<int>(info->output_height);
  out.opaque = true;
  out.rgba.assign(rowBytes * info->output_height, 0);
  // libjpeg advances output_scanline with each row it delivers, so it gives both the end of the
  // loop and the row's offset: at width 100, row 3 starts at byte 1200.
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = &out.rgba[info->output_scanline * rowBytes];
    if (jpeg_read_scanlines(info, &row, 1) != 1) {
      fail(info, "data ends early");
      return false;
    }
  }
  return true;
}

bool readGuarded(j_decompress_ptr info, JpegErrors& errors, std::span<const std::uint8_t> encoded,
                 const ImageLimits& limits, DecodedPixels& out) {
  // The first pass yields 0 and goes on; after an error it yields 1 here. This frame must still be
  // active when the jump happens, so readImage is called from within it.
  if (setjmp(errors.jump) != 0) return false;
  return readImage(info, encoded, limits, out);
}

void writeImage(j_compress_ptr info, const std::uint8_t* rgba, int width, int height, int quality,
                unsigned char** buffer, unsigned long* size) {
  jpeg_create_compress(info);
  jpeg_mem_dest(info, buffer, size);
  info->image_width = static_cast<JDIMENSION>(width);
  info->image_height = static_cast<JDIMENSION>(height);
  info->input_components = kRgbaComponents;
  info->in_color_space = JCS_EXT_RGBA;
  // Derives its settings from in_color_space, so that is set before; it also resets the quality,
  // so jpeg_set_quality comes after.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgbaComponents;
  while (info->next_scanline < info->image_height) {
    // libjpeg only reads the rows it is given.
    auto row = const_cast<JSAMPROW>(rgba + info->next_scanline * rowBytes);
    jpeg_write_scanlines(info, &row, 1);
  }
  // Flushes the remaining data and stores the final buffer and length through the pointers given
  // to jpeg_mem_dest.
  jpeg_finish_compress(info);
}

// The counterpart of readGuarded for encoding; buffer and size belong to encodeJpeg, so it can
// still reach them after a jump.
bool writeGuarded(j_compress_ptr info, JpegErrors& errors, const std::uint8_t* rgba, int width,
                  int height, int quality, unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors.jump) != 0) return false;
  writeImage(info, rgba, width, height, quality, buffer, size);
  return true;
}

}  // namespace

std::optional<std::string> decodeJpeg(std::span<const std::uint8_t> encoded,
                                      const ImageLimits& limits, DecodedPixels& out) {
  JpegErrors errors;
  installErrors(errors);
  // Zeroed so that the destroy call below is valid even when creating the decoder failed.
  jpeg_decompress_struct info{};
  info.err = &errors.manager;
  const bool decoded = readGuarded(&info, errors, encoded, limits, out);
  // Runs after success and failure alike, and frees what libjpeg allocated, including after a
  // jump.
  jpeg_destroy_decompress(&info);
  if (!decoded) return std::string(errors.message);
  return std::nullopt;
}

std::optional<std::string> encodeJpeg(const std::uint8_t* rgba, int width, int height, int quality,
                                      std::vector<std::uint8_t>& out) {
  JpegErrors errors;
  installErrors(errors);
  jpeg_compress_struct info{};
  info.err = &errors.manager;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool encoded = writeGuarded(&info, errors, rgba, width, height, quality, &buffer, &size);
  jpeg_destroy_compress(&info);
  // Copied out before the free below; on failure out is left as it was.
  if (encoded) out.assign(buffer, buffer + size);
  // jpeg_mem_dest allocates with malloc and leaves the buffer to its caller, so destroying the
  // encoder does not free it. A null buffer is fine here.
  std::free(buffer);
  if (!encoded) return std::string(errors.message);
  return std::nullopt;
}

}  // namespace eng
