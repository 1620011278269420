#pragma once
// View culling: the world rectangle a projection shows (its clip square), and whether quads
// in world space lie wholly outside such a rectangle. Only plain 2D projections — a scale
// and an offset per axis — have a view rectangle; nothing is culled under any other.

#include <optional>
#include <span>

#include "eng/base/mat4.h"
#include "eng/base/rect.h"
#include "eng/render/quad.h"

namespace eng {

[[nodiscard]] std::optional<Rect> viewRectOf(const Mat4& projection);
// False for no quads.
[[nodiscard]] bool isOutsideView(const Rect& view, std::span<const Quad> quads);

}  // namespace eng
