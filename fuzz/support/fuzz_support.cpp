#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "eng/base/autorelease_pool.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame_cache.h"
#include "eng/text/font_cache.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kSurfaceSize = 64;

// A folder of this process's own under the temporary folder, removed at exit.
class ProcessFolder {
 public:
  ProcessFolder() : path_(fs::temp_directory_path() / ("tovira-fuzz-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;

  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& inputFolder() {
  static const ProcessFolder folder;
  return folder.path();
}

// The director drawing with the renderer on a design space the size of the surface.
void configureDirector(eng::Renderer& renderer) {
  eng::Director& director = eng::Director::getInstance();
  const auto size = static_cast<float>(kSurfaceSize);
  director.setFrameSize({size, size});
  director.setDesignResolutionSize(size, size, eng::ResolutionPolicy::EXACT_FIT);
  director.setRenderer(&renderer);
}

// The process's headless context, made on first use; kept to the end of the process, as the
// engine's caches hold objects of it.
eng::GraphicsContext* headlessContext() {
  static eng::GraphicsContext* const context =
      eng::createHeadlessContext(kSurfaceSize, kSurfaceSize).release();
  return context;
}

// The renderer on the headless context, made once; null when there is no GL.
eng::Renderer* headlessRenderer() {
  static eng::Renderer* renderer = []() -> eng::Renderer* {
    eng::GraphicsContext* context = headlessContext();
    auto* made = new eng::Renderer();
    if (context == nullptr || !context->makeCurrent() || !made->init()) return nullptr;
    return made;
  }();
  return renderer;
}

}  // namespace

std::string processFolder(const std::string& name) {
  const fs::path folder = inputFolder() / name;
  fs::create_directories(folder);
  return folder.string();
}

void quietEngine() {
  eng::setLogSink([](std::string_view, std::string_view) {});
  if (const char* assets = std::getenv("TOVIRA_ASSETS"); assets != nullptr) {
    eng::FileUtils::getInstance().setResourceRoot(assets);
  }
}

void useHeadlessGl() {
  eng::Renderer* renderer = headlessRenderer();
  if (renderer == nullptr) brokenPromise("no headless GLES 2.0 context");
  configureDirector(*renderer);
}

InputFile::InputFile(std::string_view contents, const std::string& name,
                     std::initializer_list<const char*> besides) {
  static int counter = 0;
  const fs::path folder = processFolder(std::to_string(counter++));
  const char* assets = std::getenv("TOVIRA_ASSETS");
  for (const char* shipped : besides) {
    std::error_code ignored;  // a missing file shows as the reader's own failure
    fs::copy_file(fs::path(assets != nullptr ? assets : "assets") / shipped,
                  folder / fs::path(shipped).filename(), ignored);
  }
  folder_ = folder.string();
  path_ = (folder / name).string();
  std::ofstream(path_, std::ios::binary)
      .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

InputFile::~InputFile() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void showForFrames(eng::Node* node, int frames) {
  if (node == nullptr) return;
  eng::Director& director = eng::Director::getInstance();
  eng::Renderer* renderer = director.getRenderer();
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(node);
  director.runWithScene(scene);
  for (int i = 0; i < frames; ++i) director.drawFrame(1.0f / 60.0f);
  scene->removeAllChildren();
  director.reset();
  if (renderer != nullptr) configureDirector(*renderer);  // the reset forgot them
}

void forgetInput() {
  eng::AutoreleasePool::getInstance().drain();
  eng::SpriteFrameCache::getInstance().removeSpriteFrames();
  eng::FontCache::getInstance().clear();
  eng::TextureCache::getInstance().removeAllTextures();
  // Reading the picture back makes the GL driver finish its work and free the storage of
  // the textures deleted above, which it otherwise keeps until it flushes of its own accord.
  if (eng::Director::getInstance().getRenderer() != nullptr) (void)headlessContext()->newImage();
  eng::AutoreleasePool::getInstance().drain();
}

void brokenPromise(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
