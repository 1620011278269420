/*
 * Shows the layout file it is given on the demo backdrop and starts all its animations, if the
 * layout could be had.
 */
#include "demo/layout_showcase.h"

#include "demo/demo_backdrop.h"
#include "ui/zo_layer_json.h"

bool LayoutShowcase::init(int gameNumber, const std::string& file, void* sceneParam) {
  // Set before the base init, so getGameNumber already answers correctly while that runs.
  gameNumber_ = gameNumber;
  if (!PBase::init(sceneParam)) return false;
  addDemoBackdrop(this, "");
  initSceneJson(file);
  if (ZoLayerJson* layout = getSceneJson()) layout->playAllAnimation(false, true, nullptr, {});
  initPopupMenu();
  return true;
}
