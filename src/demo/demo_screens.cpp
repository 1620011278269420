/*
 * Registers the demo screens with PLoader, each under its number with a function that creates it
 * and, for some, one that preloads its data. Creation is left to those functions, so registering
 * builds no screen.
 */
#include "demo/demo_screens.h"

#include "demo/effects_showcase.h"
#include "demo/layout_showcase.h"
#include "demo/p001_welcome.h"
#include "demo/p002_select_pet.h"
#include "demo/p003_box2d.h"
#include "demo/p009_painting.h"
#include "shell/p_loader.h"
#include "ui/zo_layer_json_preload.h"

namespace {

// One class serves both layout files, told apart by number and file. The lambdas copy the file
// pointer, not its text, so the text must outlive the registration, as a string constant does.
void registerShowcase(int number, const char* file) {
  PLoader::registerLoader(
      number,
      [number, file](void* param) -> eng::Node* {
        return LayoutShowcase::create(number, file, param);
      },
      [file] { ZoLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, {}); });
}

}  // namespace

void registerDemoScreens() {
  PLoader::registerLoader(P001Welcome::kGameNumber,
                          [](void* param) -> eng::Node* { return P001Welcome::create(param); });
  // This screen passes its own preload function, while the showcases get one that preloads their
  // layout file.
  PLoader::registerLoader(
      P002SelectPet::kGameNumber,
      [](void* param) -> eng::Node* { return P002SelectPet::create(param); },
      P002SelectPet::preload);
  PLoader::registerLoader(P003Box2d::kGameNumber,
                          [](void* param) -> eng::Node* { return P003Box2d::create(param); });
  registerShowcase(LayoutShowcase::kOlderDialectNumber, LayoutShowcase::kOlderDialectFile);
  registerShowcase(LayoutShowcase::kNewerDialectNumber, LayoutShowcase::kNewerDialectFile);
  PLoader::registerLoader(EffectsShowcase::kGameNumber,
                          [](void* param) -> eng::Node* { return EffectsShowcase::create(param); });
  PLoader::registerLoader(P009Painting::kGameNumber,
                          [](void* param) -> eng::Node* { return P009Painting::create(param); });
}
