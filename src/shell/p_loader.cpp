/*
 * Keeps one table from screen number to the functions that create and preload that screen; the
 * first registration of a number wins, and a repeated one returns false and changes nothing.
 */
#include "shell/p_loader.h"

PLoader::PLoader(int gameNumber, CreateSceneSelector createSceneSelector,
                 AsyncLoadSceneSelector asyncLoadSceneSelector)
    : gameNumber_(gameNumber),
      createSceneSelector_(std::move(createSceneSelector)),
      asyncLoadSceneSelector_(std::move(asyncLoadSceneSelector)) {}

std::map<int, PLoader>& PLoader::loaderMap() {
  // Built on first use, so registering from another file's static initialiser works in any order.
  static std::map<int, PLoader> s_loaderMap;
  return s_loaderMap;
}

// The selectors are moved into the map: the check does not follow a move through try_emplace.
// NOLINTBEGIN(performance-unnecessary-value-param)
bool PLoader::registerLoader(int gameNumber, CreateSceneSelector createSceneSelector,
                             AsyncLoadSceneSelector asyncLoadSceneSelector) {
  // NOLINTEND(performance-unnecessary-value-param)
  return loaderMap()
      .try_emplace(gameNumber, gameNumber, std::move(createSceneSelector),
                   std::move(asyncLoadSceneSelector))
      .second;
}

const PLoader* PLoader::getLoader(int gameNumber) {
  const auto found = loaderMap().find(gameNumber);
  // The pointer stays valid, since map entries do not move and none is erased here.
  return found == loaderMap().end() ? nullptr : &found->second;
}

std::vector<int> PLoader::getGameNumbers() {
  std::vector<int> numbers;
  // The map yields the numbers in ascending order.
  for (const auto& entry : loaderMap()) numbers.push_back(entry.first);
  return numbers;
}
