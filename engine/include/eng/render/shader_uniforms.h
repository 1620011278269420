#pragma once
// ShaderUniforms: values for the uniforms of a program beyond u_mvp and u_texture (float
// scalars, vectors and float arrays by name), set on the program when applied. A drawable
// applies them from a custom command queued just before its quads, so that they hold for
// its own draw call.

#include <span>
#include <string>
#include <vector>

namespace eng {

class ShaderProgram;

class ShaderUniforms {
 public:
  void setFloat(const std::string& name, float value) { set(name, 1, {&value, 1}); }
  void setVec2(const std::string& name, float x, float y);
  void setVec4(const std::string& name, float x, float y, float z, float w);
  // A uniform float array (declared `uniform float name[N]`); at most N values count.
  void setFloatArray(const std::string& name, std::span<const float> values) {
    set(name, 0, values);
  }

  // Makes program current and sets every value on it; names the program lacks are skipped.
  void apply(ShaderProgram& program) const;

 private:
  struct Uniform {
    std::string name;
    int components;  // 1, 2 or 4; 0 for a float array
    std::vector<float> values;
    mutable unsigned program = 0;  // whose location `location` is
    mutable int location = -1;
  };
  void set(const std::string& name, int components, std::span<const float> values);

  std::vector<Uniform> uniforms_;
};

}  // namespace eng
