#pragma once
// Application: the base of the program's application object. The host calls
// its lifecycle operations: launch once the rendering surface exists, and the
// moves to the background and back.

#include "eng/platform/language.h"

namespace eng {

// What the program asks of the rendering surface.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or null before one exists.
  [[nodiscard]] static Application* getInstance();

  virtual void initGLContextAttrs() {}
  // Called once the rendering surface exists; false stops the program.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  [[nodiscard]] static const GLContextAttrs& getGLContextAttrs();
  static void setGLContextAttrs(const GLContextAttrs& attrs);

  // The device language: the host's setting, else the locale of the environment.
  [[nodiscard]] LanguageType getCurrentLanguage() const;
  void setCurrentLanguage(LanguageType language);

 private:
  LanguageType language_;
};

}  // namespace eng
