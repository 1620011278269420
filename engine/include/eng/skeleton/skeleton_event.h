#pragma once
// SkeletonEventData: a named event of a skeleton with its default values; SkeletonEvent: one key of
// an event timeline, the values it carries when it fires.

#include <string>

namespace eng {

struct SkeletonEventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonEvent {
  const SkeletonEventData* data = nullptr;  // not owned: the skeleton data's
  float time = 0;                           // seconds into the animation
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

}  // namespace eng
