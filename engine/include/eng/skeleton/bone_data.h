#pragma once
// BoneData: a bone of a skeleton as the file sets it up.

#include <string>

namespace eng {

// What a bone takes over from its parent. Normal and OnlyTranslation are honoured; the
// other modes are read but inherit like Normal.
enum class BoneTransformMode {
  Normal,
  OnlyTranslation,
  NoRotationOrReflection,
  NoScale,
  NoScaleOrReflection
};

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone, -1 for the root
  float length = 0;
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;  // degrees
  BoneTransformMode transformMode = BoneTransformMode::Normal;
};

}  // namespace eng
