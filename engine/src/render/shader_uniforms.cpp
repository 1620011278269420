/*
 * Keeps named shader values and sends them to a program when asked. Setting a name again replaces
 * its value, and apply looks up a location only when the program differs from the last one used
 * for that uniform.
 */
#include "eng/render/shader_uniforms.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "eng/render/shader_program.h"

namespace eng {

void ShaderUniforms::setVec2(const std::string& name, float x, float y) {
  const float values[] = {x, y};
  set(name, 2, values);
}

void ShaderUniforms::setVec4(const std::string& name, float x, float y, float z, float w) {
  const float values[] = {x, y, z, w};
  set(name, 4, values);
}

void ShaderUniforms::set(const std::string& name, int components, std::span<const float> values) {
  auto found = std::find_if(uniforms_.begin(), uniforms_.end(),
                            [&name](const Uniform& u) { return u.name == name; });
  if (found == uniforms_.end()) {
    uniforms_.push_back({name, components, {}});
    found = std::prev(uniforms_.end());
  }
  found->components = components;
  // Copied, because setVec2 and setVec4 pass arrays that end with the call.
  found->values.assign(values.begin(), values.end());
}

void ShaderUniforms::apply(ShaderProgram& program) const {
  program.use();
  for (const Uniform& uniform : uniforms_) {
    if (uniform.program != program.getName()) {
      uniform.program = program.getName();
      uniform.location = glGetUniformLocation(program.getName(), uniform.name.c_str());
    }
    // A name the shader does not use has location -1 and is passed over.
    if (uniform.location < 0 || uniform.values.empty()) continue;
    const float* v = uniform.values.data();
    switch (uniform.components) {
      case 1:
        glUniform1f(uniform.location, v[0]);
        break;
      case 2:
        glUniform2f(uniform.location, v[0], v[1]);
        break;
      case 4:
        glUniform4f(uniform.location, v[0], v[1], v[2], v[3]);
        break;
      default:
        // Any other count is sent as a float array: 3 values fill a float[3] in the shader, not a
        // vec3.
        glUniform1fv(uniform.location, static_cast<GLsizei>(uniform.values.size()), v);
        break;
    }
  }
}

}  // namespace eng
