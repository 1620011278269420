#pragma once
// Programs that draw the renderer's quads with a fragment stage of their own: the vertex
// stage is the standard sprite one, handing the fragment stage v_color (the vertex colour)
// and v_texCoord, with the texture bound to u_texture.

#include <string>

#include "eng/render/shader_program.h"

namespace eng {

// An auto-released program, or null with a log line naming the compile or link error.
[[nodiscard]] ShaderProgram* createSpriteProgram(const std::string& fragmentSource);

// The program cached under key, built from fragmentSource on first use; null (logged) when
// it does not build.
[[nodiscard]] ShaderProgram* cachedSpriteProgram(const std::string& key,
                                                 const std::string& fragmentSource);

}  // namespace eng
