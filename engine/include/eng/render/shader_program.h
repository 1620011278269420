#pragma once
// ShaderProgram: a linked GLSL ES program with the engine's fixed vertex attributes
// (position, texture coordinate, colour) and the uniforms u_mvp and u_texture.

#include <string>

#include "eng/base/mat4.h"
#include "eng/base/ref.h"

namespace eng {

class ShaderProgram : public Ref {
 public:
  // Attribute locations every program is linked with.
  static constexpr unsigned kAttribPosition = 0;
  static constexpr unsigned kAttribTexCoord = 1;
  static constexpr unsigned kAttribColor = 2;

  // An auto-released program, or null with a log line naming the compile or link error.
  [[nodiscard]] static ShaderProgram* createWithSources(const std::string& vertexSource,
                                                        const std::string& fragmentSource);
  ~ShaderProgram() override;

  bool init() { return true; }
  [[nodiscard]] bool initWithSources(const std::string& vertexSource,
                                     const std::string& fragmentSource);

  // Makes this the current program (through the state cache).
  void use() const;
  // Sets u_mvp when it differs from the last value set; the program must be in use.
  void setMvp(const Mat4& mvp);
  [[nodiscard]] unsigned getName() const { return program_; }

 private:
  unsigned program_ = 0;
  int mvpLocation_ = -1;
  Mat4 mvp_;
  bool mvpSet_ = false;
};

}  // namespace eng
