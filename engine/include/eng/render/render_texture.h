#pragma once
// RenderTexture: an offscreen RGBA8888 target with depth 24 / stencil 8 that the renderer
// can draw into between begin() and end(), read back as an upright Image, or use as a
// texture.

#include <memory>
#include <string>

#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/renderer.h"
#include "eng/render/texture2d.h"

namespace eng {

class Framebuffer;
class Image;

class RenderTexture : public Ref {
 public:
  // width x height pixels; null with a log line when the GL cannot make the target.
  [[nodiscard]] static RenderTexture* create(int width, int height);
  RenderTexture();
  ~RenderTexture() override;

  [[nodiscard]] bool init(int width, int height);

  // Draws what the renderer has queued so far into the current target, then points the
  // renderer at this texture (world space = its size in points) and clears it.
  void begin(Renderer& renderer, const Color4F& clearColor);
  // The same without the clear: what is drawn goes over the pixels already there.
  void beginKeepingPixels(Renderer& renderer);
  // Draws what was queued since begin() into this texture and gives the renderer back its
  // previous framebuffer, viewport and projection.
  void end(Renderer& renderer);

  // Colour is premultiplied when drawn with premultiplied blending (the default).
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
  // The pixels read back, top row first; null when the target is empty.
  [[nodiscard]] Image* newImage() const;
  // The pixels of a rectangle (left, top from the upper-left corner) read back, top row
  // first; null when the rectangle is empty or not wholly inside the texture.
  [[nodiscard]] Image* newImage(int left, int top, int width, int height) const;
  // Replaces the pixels under the image (top row first) placed at left, top from the
  // upper-left corner; false (nothing written) when it does not fit inside the texture.
  bool writePixels(int left, int top, const Image& image);
  // PNG or JPEG by extension, as Image::saveToFile.
  [[nodiscard]] bool saveToFile(const std::string& path, int jpegQuality = 90) const;

 private:
  [[nodiscard]] bool containsPixels(int left, int top, int width, int height) const;

  RefPtr<Texture2D> texture_;
  std::unique_ptr<Framebuffer> framebuffer_;
  // The renderer's target while between begin() and end().
  int previousFramebuffer_ = 0;
  Viewport previousViewport_;
  Mat4 previousProjection_;
  bool drawing_ = false;
};

}  // namespace eng
