#pragma once
// ShaderCache: the shader programs by key, with the engine's built-in programs made on
// first use.

#include <string>
#include <unordered_map>

#include "eng/base/ref_ptr.h"
#include "eng/render/shader_program.h"

namespace eng {

class ShaderCache {
 public:
  // Texel times vertex colour; for premultiplied textures and vertex colours.
  static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
  // Vertex colour only (colour layers, gradients).
  static constexpr const char* POSITION_COLOR = "ShaderPositionColor";
  // Luminance (0.299, 0.587, 0.114) of texel times vertex colour, with that product's alpha.
  static constexpr const char* GREYSCALE = "ShaderGreyscale";

  static ShaderCache& getInstance();

  // The program for key, building a built-in one on first use; null for an unknown key.
  [[nodiscard]] ShaderProgram* getProgram(const std::string& key);
  // Stores (retains) program under key, replacing what was there.
  void addProgram(ShaderProgram* program, const std::string& key);
  // Drops every program, e.g. before the context that owns them goes away.
  void purge() { programs_.clear(); }

 private:
  std::unordered_map<std::string, RefPtr<ShaderProgram>> programs_;
};

}  // namespace eng
