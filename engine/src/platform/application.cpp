/*
 * Keeps the current Application pointer and the GL context attributes in function-local statics
 * behind static accessors. The constructor records the object and takes its language from the
 * environment; the destructor clears the pointer. The attributes live apart from the object, so
 * they can be set before it exists.
 */
#include "eng/platform/application.h"

#include "eng/base/assert.h"

namespace eng {
namespace {

Application*& instance() {
  static Application* application = nullptr;
  return application;
}

GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}

}  // namespace

Application::Application() : language_(environmentLanguage()) {
  ENG_ASSERT(instance() == nullptr, "only one application object may exist");
  instance() = this;
}

Application::~Application() { instance() = nullptr; }

Application* Application::getInstance() { return instance(); }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs(); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

LanguageType Application::getCurrentLanguage() const { return language_; }

void Application::setCurrentLanguage(LanguageType language) { language_ = language; }

}  // namespace eng
