/*
 * Hands the loader a factory that builds MainScene, filed under its game number.
 */
#include "app/game_screens.h"

#include "game/main_scene.h"
#include "shell/p_loader.h"

void registerGameScreens() {
  PLoader::registerLoader(MainScene::kGameNumber,
                          [](void* param) -> eng::Node* { return MainScene::create(param); });
}
