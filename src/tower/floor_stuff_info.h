#pragma once
// The camera record of one layer that moves with the tower.

#include <array>
#include <cstddef>

struct FloorStuffInfo {
  float birthPosY = 0.0f;  // y when the run's first floor was created
  float diePosY = 0.0f;    // y when the run ended
  float limitPosY = 0.0f;  // far background only: y where a step would have gone below its lowest
  float savedPosY = 0.0f;  // y when the last checkpoint was taken
  float stepY = 0.0f;      // how far one undone floor moves the layer back up
  float moveRatio = 0.0f;  // points moved per point of dragging after the run ended
};

// The five moving layers, in the order of their records.
enum class StuffLayer : std::size_t { Floor, Back, DepthBg01, DepthBg02, BgNode };
inline constexpr std::size_t kStuffLayerCount = 5;
inline constexpr std::array<StuffLayer, kStuffLayerCount> kStuffLayers = {
    StuffLayer::Floor, StuffLayer::Back, StuffLayer::DepthBg01, StuffLayer::DepthBg02,
    StuffLayer::BgNode};
