#pragma once
// PLoader: the scene registry. Each screen kind registers its number with the
// function that builds its root layer and, optionally, one that starts
// preloading its resources in the background. A number registers once.

#include <functional>
#include <map>
#include <vector>

namespace eng {
class Node;
}

class PLoader {
 public:
  // Builds the screen's root layer (auto-released) with the loader's scene parameter; null
  // when it cannot be built.
  using CreateSceneSelector = std::function<eng::Node*(void* sceneParam)>;
  // Starts asynchronous preloading of the screen's resources.
  using AsyncLoadSceneSelector = std::function<void()>;

  // Registers the screen; false (and nothing changed) when the number is registered already.
  static bool registerLoader(int gameNumber, CreateSceneSelector createSceneSelector,
                             AsyncLoadSceneSelector asyncLoadSceneSelector = {});
  // The registered loader, or null.
  [[nodiscard]] static const PLoader* getLoader(int gameNumber);
  // Every registered number, ascending.
  [[nodiscard]] static std::vector<int> getGameNumbers();

  [[nodiscard]] int getGameNumber() const { return gameNumber_; }
  [[nodiscard]] const CreateSceneSelector& getCreateSceneSelector() const {
    return createSceneSelector_;
  }
  // Empty when the screen preloads nothing.
  [[nodiscard]] const AsyncLoadSceneSelector& getAsyncLoadSceneSelector() const {
    return asyncLoadSceneSelector_;
  }

  PLoader(int gameNumber, CreateSceneSelector createSceneSelector,
          AsyncLoadSceneSelector asyncLoadSceneSelector);

 private:
  static std::map<int, PLoader>& loaderMap();

  int gameNumber_;
  CreateSceneSelector createSceneSelector_;
  AsyncLoadSceneSelector asyncLoadSceneSelector_;
};
