/*
 * Holds the arithmetic of a landing as pure functions with no shared state. judgeLanding derives
 * its limits from landingTolerance and sorts a stop into an outcome, which landingCoins turns into
 * a payout; flyingSpeed stands apart and grows with the progress of the run.
 */
#include "tower/landing_rules.h"

#include <algorithm>
#include <cmath>

namespace tower {

// Both limits reach their caps at a width of 24, so good is twice perfect at every width: 16 gives
// 4 and 8.
LandingTolerance landingTolerance(float width) {
  const float quarter = width * 0.25f;
  const float half = width * 0.5f;
  return {quarter > 6.0f ? 6.0f : quarter, half > 12.0f ? 12.0f : half};
}

bool isWithin(float x, float reference, float tolerance) {
  return reference - tolerance <= x && x <= reference + tolerance;
}

LandingOutcome judgeLanding(float width, float stopX, float belowX, float unitWidth) {
  const LandingTolerance tolerance = landingTolerance(width);
  const float offset = std::fabs(stopX - belowX);
  const bool perfect = isWithin(stopX, belowX, tolerance.perfect);
  const bool good = isWithin(stopX, belowX, tolerance.good);
  if (width <= unitWidth * 0.5f) {
    // Too narrow to cut: it lands whole or not at all.
    if (!good) return LandingOutcome::Miss;
    return perfect ? LandingOutcome::Perfect : LandingOutcome::Good;
  }
  if (width > unitWidth) {
    // The overlap left must be at least the good tolerance: at width 200 an offset of 188 is still
    // a cut and anything beyond is a miss.
    if (offset > width - tolerance.good) return LandingOutcome::Miss;
    if (good) return perfect ? LandingOutcome::Perfect : LandingOutcome::Good;
    return LandingOutcome::Cut;
  }
  // One tile or less: no good landing, only perfect or a cut.
  if (perfect) return LandingOutcome::Perfect;
  // Here the overlap must be at least twice the perfect tolerance: width 80 is cut up to an offset
  // of 68.
  if (offset > width - 2.0f * tolerance.perfect) return LandingOutcome::Miss;
  return LandingOutcome::Cut;
}

// Only the floor index is capped here; dropCount counts in full. 5 drops at floor 30 give 180 + 30
// + 200 = 410.
double flyingSpeed(int dropCount, int floorIndex) {
  return 180.0 + 6.0 * dropCount + 8.0 * std::min(floorIndex, 25);
}

int landingCoins(LandingOutcome outcome, int floorIndex) {
  // Integer division raises the pay every ten floors: floor 23 has step 3 and pays 30, 15 or 3.
  const int step = floorIndex / 10 + 1;
  switch (outcome) {
    case LandingOutcome::Perfect:
      return step * 10;
    case LandingOutcome::Good:
      return step * 5;
    case LandingOutcome::Cut:
      return step;
    case LandingOutcome::Miss:
      return 0;
  }
  return 0;
}

}  // namespace tower
