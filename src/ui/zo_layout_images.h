#pragma once
// The images a layout or skeleton file will ask for — layout images and sprite
// sheets, bitmap-font pages, skeleton atlas pages, particle textures, and those
// of nested layouts — found by reading the files only. Touches no node,
// texture or other shared engine object, so the preloader's worker may call it.

#include <string>
#include <vector>

namespace zo_layout_images {

// Image files (as the texture cache names them) of the layout file, each once. A missing
// or malformed file gives an empty list and one log line.
[[nodiscard]] std::vector<std::string> ofLayout(const std::string& file);
// The page images of a texture-atlas file.
[[nodiscard]] std::vector<std::string> ofAtlas(const std::string& atlasFile);

}  // namespace zo_layout_images
