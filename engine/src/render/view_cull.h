#pragma once
// View culling: whether quads in world space lie wholly outside what a projection shows
// (its clip square). Only plain 2D projections — a scale and an offset per axis — are
// judged; for any other nothing counts as outside.

#include <span>

#include "eng/base/mat4.h"
#include "eng/render/quad.h"

namespace eng {

[[nodiscard]] bool isOutsideView(const Mat4& projection, std::span<const Quad> quads);

}  // namespace eng
