/*
 * Holds the shader sources as text for the GL to compile at run time. The vertex shaders transform
 * positions by u_mvp and pass the colour on, with texture coordinates in the textured one. The
 * varyings a fragment shader reads must be declared with the same type in its vertex shader, so
 * the greyscale fragment shader needs the textured vertex shader.
 */
#pragma once
// GLSL ES 1.00 sources of the built-in programs.

namespace eng::shaders {

inline constexpr const char* kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvp * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// The vertex colour scales all four channels; opaque white leaves the texel unchanged.
inline constexpr const char* kPositionTextureColorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

inline constexpr const char* kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
  gl_Position = u_mvp * a_position;
  v_color = a_color;
}
)";

inline constexpr const char* kPositionColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

// The weights add up to 1, so white stays white. Premultiplied colour stays premultiplied: (0.5,
// 0, 0, 0.5) becomes a grey of 0.1495 with alpha 0.5.
inline constexpr const char* kGreyscaleFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = v_color * texture2D(u_texture, v_texCoord);
  float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(luminance, luminance, luminance, c.a);
}
)";

}  // namespace eng::shaders
