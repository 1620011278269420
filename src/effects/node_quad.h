#pragma once
// Quads of the effect nodes: a rectangle of a node placed by its model-view transform.

#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/render/quad.h"

// A quad over `local` (node space) placed by modelView, showing the part `uv` of a texture
// (normalised, origin at the texture's first row) in one colour.
[[nodiscard]] eng::Quad nodeQuad(const eng::Mat4& modelView, const eng::Rect& local,
                                 const eng::Rect& uv, eng::Color4B color);
// Swaps the rows a quad shows: for render textures, which hold their bottom row first.
void flipQuadRows(eng::Quad& quad);
// A displayed colour and opacity as a premultiplied vertex colour.
[[nodiscard]] eng::Color4B premultipliedColor(const eng::Color3B& color, std::uint8_t opacity);
