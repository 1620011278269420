/*
 * Compiles and links a vertex and a fragment shader into a GL program, and sets the two uniforms
 * it knows, the matrix and the texture. Switching programs goes through the shared GL state cache.
 * Attribute positions are the same for every program built here, so the renderer can set up its
 * vertices without asking the program. use has to come before setMvp.
 */
#include "eng/render/shader_program.h"

#include <GLES2/gl2.h>

#include <vector>

#include "eng/base/log.h"
#include "render/gl_state_cache.h"

namespace eng {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zero byte, so the result is a valid empty string when GL has no log.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    log("render", "%s: %s", "ShaderProgram compile", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource) {
  auto* program = createAutoreleased<ShaderProgram>();
  return program != nullptr && program->initWithSources(vertexSource, fragmentSource) ? program
                                                                                      : nullptr;
}

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) {
    // GL may give the same number to a later program, so the cache must forget this one.
    GLStateCache::getInstance().forgetProgram(program_);
    glDeleteProgram(program_);
  }
}

bool ShaderProgram::initWithSources(const std::string& vertexSource,
                                    const std::string& fragmentSource) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  // Both shaders are compiled before the test, so both errors reach the log; glDeleteShader
  // ignores 0.
  if (vertex == 0 || fragment == 0) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Positions take effect at the next link, so they are bound before it.
  glBindAttribLocation(program_, kAttribPosition, "a_position");
  glBindAttribLocation(program_, kAttribTexCoord, "a_texCoord");
  glBindAttribLocation(program_, kAttribColor, "a_color");
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    log("render", "%s: %s", "ShaderProgram link", infoLog(program_, true).c_str());
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  mvpLocation_ = glGetUniformLocation(program_, "u_mvp");
  const GLint textureLocation = glGetUniformLocation(program_, "u_texture");
  if (textureLocation >= 0) {
    // glUniform1i acts on the program in use; the 0 it sends is a texture unit, not a texture
    // name.
    use();
    glUniform1i(textureLocation, 0);
  }
  return true;
}

void ShaderProgram::use() const { GLStateCache::getInstance().useProgram(program_); }

void ShaderProgram::setMvp(const Mat4& mvp) {
  // A program keeps its uniform values while others are in use, so an equal matrix need not be
  // sent again. A location of -1 means the shader has no active u_mvp.
  if (mvpLocation_ < 0 || (mvpSet_ && mvp == mvp_)) return;
  glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m.data());
  mvp_ = mvp;
  mvpSet_ = true;
}

}  // namespace eng
