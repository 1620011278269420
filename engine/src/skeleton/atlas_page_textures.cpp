/*
 * Finds the texture for an atlas page, trying textures registered by name first, then the texture
 * cache, and loading the image only when both have none.
 */
#include "eng/skeleton/atlas_page_textures.h"

#include <unordered_map>

#include "eng/render/texture_cache.h"

namespace eng {

namespace {

std::unordered_map<std::string, RefPtr<Texture2D>>& registry() {
  // Never destroyed, so no texture is released during static destruction at exit.
  static auto* textures = new std::unordered_map<std::string, RefPtr<Texture2D>>();  // kept
  return *textures;
}

}  // namespace

void registerAtlasPageTexture(const std::string& name, Texture2D* texture) {
  if (texture == nullptr) {
    removeAtlasPageTexture(name);
    return;
  }
  // The registry holds a counted reference, which keeps the texture alive until its name is
  // removed or registered again.
  registry()[name] = texture;
}

void removeAtlasPageTexture(const std::string& name) { registry().erase(name); }

Texture2D* findAtlasPageTexture(const std::string& name) {
  const auto found = registry().find(name);
  return found != registry().end() ? found->second.get() : nullptr;
}

Texture2D* loadAtlasPageTexture(const TextureAtlasPage& page, const std::string& directory) {
  if (Texture2D* registered = findAtlasPageTexture(page.name)) return registered;
  TextureCache& cache = TextureCache::getInstance();
  if (Texture2D* cached = cache.getTextureForKey(page.name)) return cached;
  TextureOptions options;
  options.premultiplyAlpha = !page.premultipliedAlpha;  // a "pma" image is stored so already
  options.filter = page.magFilter;
  return cache.addImage(directory + page.name, options);
}

}  // namespace eng
