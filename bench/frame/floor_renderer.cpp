/*
 * Textured quads are drawn with plain GLES 2.0 calls, without the engine's renderer. init() builds
 * what stays fixed, namely the program, the texture and an index buffer for maxQuads quads, and
 * must succeed before draw() is called. Each draw() then uploads the vertices, sets its state
 * again and issues a single indexed call. The object names live in the members, where 0 means not
 * created, and the destructor frees them with the same context current. The statistics are filled
 * in by hand from what draw() does.
 */
#include "floor_renderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <vector>

#include "eng/base/mat4.h"
#include "sprite_layout.h"

namespace bench {
namespace {

// Positions are pixels and u_mvp takes them to clip space; texture coordinates and colour pass
// through to be interpolated.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
})";

// Texel times vertex colour: opaque white vertices leave the texture unchanged.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

// Fixed attribute slots, shared by link(), which binds the names to them, and draw(), which feeds
// them.
constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;
constexpr GLuint kColor = 2;

// Returns 0 when the source does not compile, which link() takes as failure.
GLuint compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok == GL_TRUE ? shader : 0;
}

GLuint link() {
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex == 0 || fragment == 0) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute locations take effect at link time, so they must be bound before glLinkProgram().
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kTexCoord, "a_texCoord");
  glBindAttribLocation(program, kColor, "a_color");
  glLinkProgram(program);
  // The shaders are only marked for deletion while attached; GL frees them together with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok == GL_TRUE ? program : 0;
}

// Two triangles a quad, sharing the tl-br diagonal and wound the same way. Quad 1 has base 4 and
// gives 4, 5, 6 and 6, 5, 7. Indices are 16 bits wide, so 16384 quads is the limit: the last one
// ends at 16383 * 4 + 3 = 65535.
std::vector<GLushort> quadIndices(int quads) {
  std::vector<GLushort> indices;
  indices.reserve(static_cast<std::size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    const auto base = static_cast<GLushort>(q * 4);  // bl, br, tl, tr
    indices.insert(indices.end(),
                   {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                    static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 1),
                    static_cast<GLushort>(base + 3)});
  }
  return indices;
}

}  // namespace

// The zero checks let this run after an init() that stopped early.
FloorRenderer::~FloorRenderer() {
  if (program_ != 0) glDeleteProgram(program_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

bool FloorRenderer::init(std::span<const std::uint8_t> atlas, int maxQuads) {
  program_ = link();
  if (program_ == 0) return false;
  mvpLocation_ = glGetUniformLocation(program_, "u_mvp");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this line
  // the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas.data());
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  const std::vector<GLushort> indices = quadIndices(maxQuads);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  // One check covers the GL calls above, but an error left pending by earlier code also makes it
  // false.
  return glGetError() == GL_NO_ERROR;
}

void FloorRenderer::draw(std::span<const eng::Quad> quads) {
  stats_ = {};
  glUseProgram(program_);
  // Maps 0..kTargetWidth and 0..kTargetHeight to clip space with the origin at the bottom left;
  // the shader's z of 0 lies inside -1..1.
  const eng::Mat4 mvp = eng::Mat4::orthographic(0, kTargetWidth, 0, kTargetHeight, -1, 1);
  glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m.data());
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  // Blending for premultiplied alpha: the source colour is added as it is.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(quads.size_bytes());
  // Respecifies the whole buffer each frame, so the driver can supply new storage instead of
  // waiting for the previous draw to finish with the old one.
  glBufferData(GL_ARRAY_BUFFER, bytes, quads.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = sizeof(eng::QuadVertex);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kTexCoord);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(eng::QuadVertex, x)));
  // Normalised, so the shader sees 65535 as 1.0; the colour bytes below likewise turn 255 into
  // 1.0.
  glVertexAttribPointer(kTexCoord, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(eng::QuadVertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(eng::QuadVertex, color)));
  // The null pointer means offset 0 in the bound index buffer. 400 quads read 2400 indices, and
  // quads.size() must not exceed the maxQuads given to init().
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
  stats_.drawCalls = 1;
  stats_.textureBinds = 1;
  stats_.programSwitches = 1;
  stats_.quads = quads.size();
  // Vertex bytes alone, since the index buffer is uploaded once in init().
  stats_.bytesUploaded = static_cast<std::uint64_t>(bytes);
}

}  // namespace bench
