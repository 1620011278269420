/*
 * Wraps the painting screen as a child, and init fails if that screen cannot be made.
 */
#include "demo/p009_painting.h"

#include "painting/painting_screen.h"

bool P009Painting::init(void* sceneParam) {
  if (!PBase::init(sceneParam)) return false;
  painting_ = PaintingScreen::create();
  if (painting_ == nullptr) return false;
  addChild(painting_);
  initPopupMenu();
  return true;
}
