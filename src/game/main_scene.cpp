#include "game/main_scene.h"

bool MainScene::init(void* /*sceneParam*/) { return eng::Layer::init(); }

void MainScene::showDailyTask(int /*actionType*/) {}
