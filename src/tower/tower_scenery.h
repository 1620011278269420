#pragma once
// TowerScenery: what the tower asks of the screen it stands in — the three background
// layers its camera scrolls, the star rain and the run controls hidden during a head start.
// The main scene implements it; FloorManager holds it without owning it.

#include "eng/scene/node.h"

class TowerScenery {
 public:
  virtual ~TowerScenery() = default;

  // The far background (also the parent of the clouds), or null.
  [[nodiscard]] virtual eng::Node* getBgNode() const = 0;
  // The two ground backgrounds, or null.
  [[nodiscard]] virtual eng::Node* getDepthBg01() const = 0;
  [[nodiscard]] virtual eng::Node* getDepthBg02() const = 0;
  // Shows the star animation and plays "animation" looping on track 0; nothing without one.
  virtual void playStarRain() = 0;
  virtual void setGameRunNodeVisible(bool visible) = 0;
};
