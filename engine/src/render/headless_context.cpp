// The headless context: EGL on Mesa's surfaceless platform, drawing into a framebuffer
// object of the requested size.
//
// Why surfaceless EGL rather than SDL's offscreen video driver: it needs no window system
// and no windowing library at all, only the GL driver (llvmpipe here); the context is
// exactly the GLES 2.0 one the game targets, with no driver selection or hints to get
// right; and offscreen targets keep one code path, the Framebuffer render textures use.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "eng/base/log.h"
#include "eng/render/graphics_context.h"
#include "render/framebuffer.h"
#include "render/gl_state_cache.h"

namespace eng {

namespace {

constexpr const char* kTag = "render";

void logEglFailure(const char* operation) {
  log(kTag, "%s: %s 0x%x", operation, "EGL call failed", eglGetError());
}

bool clientHasExtension(const char* extension) {
  const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  return list != nullptr && std::strstr(list, extension) != nullptr;
}

EGLDisplay openSurfacelessDisplay() {
  if (!clientHasExtension("EGL_MESA_platform_surfaceless")) {
    log(kTag, "%s: %s", "createHeadlessContext", "EGL has no surfaceless platform");
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    log(kTag, "%s: %s", "createHeadlessContext", "eglGetPlatformDisplayEXT missing");
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
    logEglFailure("eglInitialize");
    return EGL_NO_DISPLAY;
  }
  return display;
}

EGLContext createGles2Context(EGLDisplay display) {
  if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
    logEglFailure("eglBindAPI");
    return EGL_NO_CONTEXT;
  }
  // The default surface type asks for windows, which the surfaceless platform has none of.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
      configCount == 0) {
    logEglFailure("eglChooseConfig");
    return EGL_NO_CONTEXT;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) logEglFailure("eglCreateContext");
  return context;
}

// Every headless context shares the one surfaceless display, which is terminated with
// the last of them.
int liveDisplayUsers = 0;

class HeadlessContext final : public GraphicsContext {
 public:
  ~HeadlessContext() override {
    if (context_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
      framebuffer_.reset();
      if (colorTexture_ != 0) glDeleteTextures(1, &colorTexture_);
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
    }
    if (display_ != EGL_NO_DISPLAY && --liveDisplayUsers == 0) {
      eglTerminate(display_);
      eglReleaseThread();
    }
  }

  bool init(int width, int height) {
    display_ = openSurfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY) return false;
    ++liveDisplayUsers;
    context_ = createGles2Context(display_);
    if (context_ == EGL_NO_CONTEXT) return false;
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
      logEglFailure("eglMakeCurrent");
      return false;
    }
    size_ = Size(static_cast<float>(width), static_cast<float>(height));
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer_ = std::make_unique<Framebuffer>();
    if (!framebuffer_->init(colorTexture_, width, height)) return false;
    return makeCurrent();
  }

  bool makeCurrent() override {
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
      logEglFailure("eglMakeCurrent");
      return false;
    }
    // The cache mirrors one context's state; a context switch makes it stale.
    GLStateCache::getInstance().invalidate();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_->getName());
    glViewport(0, 0, static_cast<GLsizei>(size_.width), static_cast<GLsizei>(size_.height));
    return true;
  }

  void present() override { glFinish(); }
  [[nodiscard]] Size getFramebufferSize() const override { return size_; }
  [[nodiscard]] unsigned getFramebuffer() const override { return framebuffer_->getName(); }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint colorTexture_ = 0;
  std::unique_ptr<Framebuffer> framebuffer_;
  Size size_;
};

}  // namespace

std::unique_ptr<GraphicsContext> createHeadlessContext(int width, int height) {
  if (width <= 0 || height <= 0) {
    log(kTag, "%s: %s %dx%d", "createHeadlessContext", "invalid size", width, height);
    return nullptr;
  }
  auto context = std::make_unique<HeadlessContext>();
  if (!context->init(width, height)) return nullptr;
  return context;
}

}  // namespace eng
