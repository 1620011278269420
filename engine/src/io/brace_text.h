#pragma once
// Points, sizes and rectangles written as brace texts ("{x,y}", "{{x,y},{w,h}}"), as
// sprite sheets store them. Missing or malformed parts read as 0; a text with a number that
// is not finite (nan, inf) reads as nothing.

#include <optional>
#include <string_view>

#include "eng/base/rect.h"

namespace eng {

[[nodiscard]] std::optional<Vec2> parseBracePoint(std::string_view text);
[[nodiscard]] std::optional<Size> parseBraceSize(std::string_view text);
[[nodiscard]] std::optional<Rect> parseBraceRect(std::string_view text);

}  // namespace eng
