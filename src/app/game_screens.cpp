#include "app/game_screens.h"

#include "shell/p_loader.h"
#include "game/main_scene.h"

void registerGameScreens() {
  PLoader::registerLoader(MainScene::kGameNumber,
                          [](void* param) -> eng::Node* { return MainScene::create(param); });
}
