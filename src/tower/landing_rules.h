#pragma once
// The rules of one landing, free of nodes: how fast a floor flies, how its stop is judged
// against the floor below and what each kind of landing pays.

namespace tower {

// The four ways a stop can end; a miss may still be saved by a heart.
enum class LandingOutcome { Perfect, Good, Cut, Miss };

// Distances from the floor below within which a stop counts as perfect or good.
struct LandingTolerance {
  float perfect;  // 6, or a quarter of the width for narrow floors
  float good;     // 12, or half the width for narrow floors
};

[[nodiscard]] LandingTolerance landingTolerance(float width);

// True when x lies within `tolerance` of `reference`, both ends included.
[[nodiscard]] bool isWithin(float x, float reference, float tolerance);

// Judges a floor `width` wide that stopped at `stopX` above a floor at `belowX`.
// A stop exactly on the floor below is always perfect.
[[nodiscard]] LandingOutcome judgeLanding(float width, float stopX, float belowX, float unitWidth);

// Points per second: 180, +6 per cut landing, +8 per floor up to floor 25.
[[nodiscard]] double flyingSpeed(int dropCount, int floorIndex);

// Coins of a landing of the floor with this index; a miss pays nothing (a heart pays its own).
[[nodiscard]] int landingCoins(LandingOutcome outcome, int floorIndex);

// Coins of a miss saved by a heart.
inline constexpr int kHeartSavedCoins = 10;
// Cut landings counted for the flying speed at most.
inline constexpr int kMaxDropCount = 20;

}  // namespace tower
