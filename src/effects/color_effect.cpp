/*
 * Gives each colour effect its shader program. The shared prologue multiplies texture and vertex
 * colour, then mixes the result towards effect() by u_amount, leaving alpha alone. An effect
 * supplies only the body of effect(), which is appended to the prologue and looked up under the
 * effect's key.
 */
#include "effects/color_effect.h"

#include <string>

#include "eng/render/shader_cache.h"
#include "eng/render/sprite_program.h"

namespace {

// Colours are premultiplied: an effect keeps every channel within the alpha.
constexpr const char* kPrologue = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_amount;
uniform vec4 u_tint;
uniform float u_brightness;
uniform float u_contrast;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
vec3 effect(vec4 c);
void main() {
  vec4 c = v_color * texture2D(u_texture, v_texCoord);
  gl_FragColor = vec4(mix(c.rgb, effect(c), u_amount), c.a);
}
)";

struct EffectSource {
  const char* key;
  const char* body;
};

EffectSource sourceOf(ColorEffect effect) {
  switch (effect) {
    case ColorEffect::Tint:
      return {"EffectTint", "vec3 effect(vec4 c) { return dot(c.rgb, kLuma) * u_tint.rgb; }"};
    case ColorEffect::Greyscale:
      return {"EffectGreyscale", "vec3 effect(vec4 c) { return vec3(dot(c.rgb, kLuma)); }"};
    case ColorEffect::Sepia:
      // The red weights add up to 1.351, so a bright pixel would exceed its alpha without the min.
      return {"EffectSepia", R"(vec3 effect(vec4 c) {
  vec3 sepia = vec3(dot(c.rgb, vec3(0.393, 0.769, 0.189)), dot(c.rgb, vec3(0.349, 0.686, 0.168)),
                    dot(c.rgb, vec3(0.272, 0.534, 0.131)));
  return min(sepia, vec3(c.a));
})"};
    case ColorEffect::BrightnessContrast:
      // Mid-grey is half the alpha here. At alpha 0.5, contrast 2 and brightness 0, a channel of
      // 0.35 becomes (0.35 - 0.25) * 2 + 0.25 = 0.45.
      return {"EffectBrightnessContrast", R"(vec3 effect(vec4 c) {
  vec3 stretched = (c.rgb - 0.5 * c.a) * u_contrast + (0.5 + u_brightness) * c.a;
  return clamp(stretched, 0.0, c.a);
})"};
    case ColorEffect::None:
      break;
  }
  // A null key tells the caller to use the standard program.
  return {nullptr, nullptr};
}

}  // namespace

eng::ShaderProgram* colorEffectProgram(ColorEffect effect) {
  const EffectSource source = sourceOf(effect);
  if (source.key == nullptr) {
    return eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR);
  }
  return eng::cachedSpriteProgram(source.key, std::string(kPrologue) + source.body);
}
