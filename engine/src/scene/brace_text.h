#pragma once
// Points, sizes and rectangles written as brace texts ("{x,y}", "{{x,y},{w,h}}"), as
// sprite sheets store them. Malformed parts read as 0.

#include <string_view>

#include "eng/base/rect.h"

namespace eng {

[[nodiscard]] Vec2 parseBracePoint(std::string_view text);
[[nodiscard]] Size parseBraceSize(std::string_view text);
[[nodiscard]] Rect parseBraceRect(std::string_view text);

}  // namespace eng
