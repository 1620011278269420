#pragma once
// What the fuzz targets share: quiet logging, one headless GL context for the readers that
// make textures, an input written to a file for the readers that take a path, and a clean
// slate of the engine's caches after each input so inputs never see each other's results.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {
class Node;
}

namespace fuzz {

// The fuzz input as text (no copy).
[[nodiscard]] inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Once per process: log lines are dropped (millions of inputs would each print), the
// resource root is the repository's assets so inputs may name shipped files.
void quietEngine();

// Once per process: a headless GL context made current, and the director given a renderer,
// so textures can be created and nodes drawn; aborts when no context can be made.
void useHeadlessGl();

// A folder `name` inside this process's own folder (removed at exit), made when needed.
[[nodiscard]] std::string processFolder(const std::string& name);

// A file of the fuzz input under a folder of this process, removed with it; named `name`
// so readers that pick a format by extension see one, with copies of shipped files
// (`besides`, paths under the assets) beside it for the names a file refers to.
class InputFile {
 public:
  InputFile(std::string_view contents, const std::string& name,
            std::initializer_list<const char*> besides = {});
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

// Runs a scene holding the node for `frames` frames of 1/60 s each (updates, actions, timers
// and, after useHeadlessGl, drawing), then ends it.
void showForFrames(eng::Node* node, int frames);

// After each input: every auto-released object freed, the texture, sprite-frame and font
// caches emptied.
void forgetInput();

// A fault the sanitizers cannot see (a broken promise of the code under test): aborts,
// which libFuzzer reports as a crash with the input kept.
[[noreturn]] void brokenPromise(const char* what);

}  // namespace fuzz
