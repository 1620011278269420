#include "demo/demo_screens.h"

#include "app/p_loader.h"
#include "demo/p001_welcome.h"
#include "demo/p002_select_pet.h"
#include "demo/p003_box2d.h"

void registerDemoScreens() {
  PLoader::registerLoader(P001Welcome::kGameNumber,
                          [](void* param) -> eng::Node* { return P001Welcome::create(param); });
  PLoader::registerLoader(
      P002SelectPet::kGameNumber,
      [](void* param) -> eng::Node* { return P002SelectPet::create(param); },
      P002SelectPet::preload);
  PLoader::registerLoader(P003Box2d::kGameNumber,
                          [](void* param) -> eng::Node* { return P003Box2d::create(param); });
}
