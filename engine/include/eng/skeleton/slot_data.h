#pragma once
// SlotData: a slot as the file sets it up: the bone it hangs on, its colour, the attachment
// it shows first and how it blends. Slots draw in the order of the file.

#include <string>

#include "eng/base/color.h"

namespace eng {

enum class SlotBlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;  // index of the bone
  Color4F color;
  std::string attachmentName;  // empty: no attachment
  SlotBlendMode blendMode = SlotBlendMode::Normal;
};

}  // namespace eng
