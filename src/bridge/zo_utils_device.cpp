// ZoUtils: random numbers, scene switching and device facts.

#include <cstdlib>

#include "bridge/zo_utils.h"
#include "eng/base/random.h"
#include "eng/scene/director.h"

// Seeds only the lrand48 sequence that randomInt draws from. The seed has whole-second precision,
// so two calls within one second restart the same sequence.
void ZoUtils::randomize() { srand48(static_cast<long>(millisecond() / 1000)); }

// Seeds both the C generator and the engine's own, so one seed repeats the draws of both.
void ZoUtils::seedRandom(std::uint32_t seed) {
  srand48(static_cast<long>(seed));
  eng::seedRandom(seed);
}

int ZoUtils::randomInt(int n) {
  // Keeps the modulo below from dividing by zero. For positive n the result lies in 0 to n - 1, as
  // lrand48 is never negative.
  if (n <= 0) return 0;
  return static_cast<int>(lrand48() % n);
}

void ZoUtils::showScene(eng::Scene* scene, float seconds) {
  eng::Director& director = eng::Director::getInstance();
  if (seconds != 0) {
    director.replaceSceneWithFade(scene, seconds);
  } else {
    director.replaceScene(scene);
  }
}

void ZoUtils::showScene(eng::Scene* transition) {
  eng::Director::getInstance().replaceScene(transition);
}

bool ZoUtils::isIPhone5() {
  static const bool kIPhone5 = getDeviceType() == "iPhone5";
  return kIPhone5;
}

bool ZoUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

bool ZoUtils::isLowPerformanceDevice() {
  static const bool kLow = [] {
    const std::string type = getDeviceType();
    // "iPhone" must match exactly, so "iPhone5" is not low, while every type that begins with
    // "Android" is.
    return type == "iPhone" || startWith(type, "Android");
  }();
  return kLow;
}
