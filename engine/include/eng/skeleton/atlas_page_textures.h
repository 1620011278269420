#pragma once
// Where atlas page textures come from: textures registered under a page name take
// precedence (so a caller can give a page an image it already has in memory), then a
// texture the TextureCache holds under that name, then the page image file beside the
// atlas, loaded through the TextureCache with the page's filter. Main thread only.

#include <string>

#include "eng/skeleton/texture_atlas.h"

namespace eng {

// Registers texture (retained) under name, replacing an earlier one; null removes it.
void registerAtlasPageTexture(const std::string& name, Texture2D* texture);
void removeAtlasPageTexture(const std::string& name);
// The texture registered under name, or null.
[[nodiscard]] Texture2D* findAtlasPageTexture(const std::string& name);

// The default page loader, in the order above; null (the cache logs why) when the file is
// missing.
[[nodiscard]] Texture2D* loadAtlasPageTexture(const TextureAtlasPage& page,
                                              const std::string& directory);

}  // namespace eng
