/*
 * Owns the SDL video subsystem, the window, its GLES context and the input translator, and offers
 * them to the frame loop as a surface. Creation runs in a fixed order: subsystem, hint and
 * attributes, window, context, then input. Each poll drains the event queue, sending window events
 * to the director or the lifecycle and the others to the input translator. The translator exists
 * only when no replay is played, and its absence also keeps the window from moving the application
 * to the background or back.
 */
#include "desktop/desktop_surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "desktop/desktop_input.h"
#include "desktop/message_box.h"
#include "eng/base/log.h"
#include "eng/base/ref_ptr.h"
#include "eng/io/file_utils.h"
#include "eng/platform/application.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/scene/director.h"
#include "host_options.h"
#include "lifecycle.h"

namespace host {
namespace {

constexpr const char* kTag = "host";
constexpr float kScreenShare = 0.9f;  // of the display's usable height
constexpr const char* kIcon = "appIcon.png";

void logSdlFailure(const char* operation) { eng::log(kTag, "%s: %s", operation, SDL_GetError()); }

// The app icon of the resources; a window without it only logs.
void setWindowIcon(SDL_Window* window) {
  const eng::RefPtr<eng::Image> icon(
      eng::Image::createWithImageFile(eng::FileUtils::getInstance().fullPathForFilename(kIcon)));
  if (icon == nullptr) return;  // logged by the image
  // The surface only borrows the pixels, which outlive it here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(icon->getData()), icon->getWidth(), icon->getHeight(), 32,
      icon->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    logSdlFailure("SDL_CreateRGBSurfaceWithFormatFrom");
    return;
  }
  // SDL makes its own copy of the icon, so the surface can be freed straight after.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The window's GL context; it draws into the window's own framebuffer (0).
class WindowContext final : public eng::GraphicsContext {
 public:
  // Takes ownership of the context and deletes it at the end; the window must still exist then.
  WindowContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~WindowContext() override { SDL_GL_DeleteContext(context_); }

  bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  void present() override { SDL_GL_SwapWindow(window_); }
  // The size is in drawable pixels, which on a HiDPI screen is larger than the window's size in
  // units.
  [[nodiscard]] eng::Size getFramebufferSize() const override {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  [[nodiscard]] unsigned getFramebuffer() const override { return 0; }

 private:
  SDL_Window* window_;  // not owned
  SDL_GLContext context_;
};

class DesktopSurface final : public HostSurface {
 public:
  explicit DesktopSurface(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}
  ~DesktopSurface() override {
    // Members are destroyed only after this body has run, so the context is reset by hand here.
    // Left to the member's own destruction, it would be deleted after its window and after the
    // video subsystem had been shut down.
    context_.reset();
    input_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // On failure this returns at once and leaves whatever was already made to the destructor, which
  // is why that checks the window for null. The context and the input stay empty until their steps
  // are reached, so getContext may be used only after this returned true.
  bool init(const HostOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      logSdlFailure("SDL_InitSubSystem");
      return false;
    }
    // Under X11 the GLX path refuses GLES 2.0 contexts on some drivers; EGL gives one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on either.
    setContextAttributes();
    const SDL_Point size = windowSize(options);
    window_ =
        SDL_CreateWindow("Tovira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      logSdlFailure("SDL_CreateWindow");
      return false;
    }
    setWindowIcon(window_);
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (context == nullptr) {
      logSdlFailure("SDL_GL_CreateContext");
      return false;
    }
    context_ = std::make_unique<WindowContext>(window_, context);
    // The frame loop paces itself; a blocking swap would halve the rate.
    SDL_GL_SetSwapInterval(0);
    // A replay brings its own input: the window's would change the run.
    if (options.replayPath.empty()) input_ = std::make_unique<DesktopInput>(window_);
    return true;
  }

  [[nodiscard]] eng::GraphicsContext& getContext() override { return *context_; }
  // The hook holds a copy of the window pointer, so it must not be called once this surface is
  // gone.
  [[nodiscard]] MessageBoxHook getMessageBoxHook() override {
    return
        [window = window_](const HostMessage& message) { return showMessageBox(window, message); };
  }

  bool pollEvents() override {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      // Events still queued behind the quit are left unread; the false closes the frame loop for
      // good.
      if (event.type == SDL_QUIT) return false;
      if (event.type == SDL_WINDOWEVENT) {
        windowEvent(event.window);
      } else if (input_ != nullptr) {
        input_->handle(event);
      }
    }
    return true;
  }

 private:
  // The GLES 2.0 profile is fixed here, while the bit depths come from the application's static
  // attributes. Those must therefore be set before the surface is created.
  static void setContextAttributes() {
    const eng::GLContextAttrs& attrs = eng::Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }

  // --size as asked; else the portrait shape of the default size at most 90% of the screen
  // height (and never wider than the screen).
  static SDL_Point windowSize(const HostOptions& options) {
    if (options.sizeGiven) return {options.width, options.height};
    SDL_Rect usable{0, 0, options.width, options.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {options.width, options.height};
    // For the default 768x1363 on a usable area of 1920x1080 the aspect is about 0.563. The height
    // becomes 90% of 1080, which is 972, well under the 3407 at which the width would fill the
    // screen, and the width comes out as 547.
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    int height = static_cast<int>(static_cast<float>(usable.h) * kScreenShare);
    height = std::min(height, static_cast<int>(static_cast<float>(usable.w) / aspect));
    // The floor of 1 keeps a tiny usable area from giving a window of zero size.
    return {std::max(1, static_cast<int>(static_cast<float>(height) * aspect)),
            std::max(1, height)};
  }

  void windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Asks the context rather than using the event's own numbers, which are in window units
        // and would be too small on a HiDPI screen.
        eng::Director::getInstance().setFrameSize(context_->getFramebufferSize());
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimizing can bring both events, so the lifecycle may be told twice in a row. During a
        // replay there is no input object and focus changes are ignored, since they would alter
        // the run.
        if (input_ != nullptr) lifecycle_.moveToBackground();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (input_ != nullptr) lifecycle_.moveToForeground();
        break;
      default:
        break;
    }
  }

  // Held by reference, so the lifecycle must outlive the surface.
  Lifecycle& lifecycle_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<eng::GraphicsContext> context_;
  std::unique_ptr<DesktopInput> input_;
};

}  // namespace

std::unique_ptr<HostSurface> createDesktopSurface(const HostOptions& options,
                                                  Lifecycle& lifecycle) {
  auto surface = std::make_unique<DesktopSurface>(lifecycle);
  // Dropping the half-made surface runs its destructor, which takes down the parts that were
  // created.
  if (!surface->init(options)) return nullptr;
  return surface;
}

}  // namespace host
