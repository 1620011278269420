#pragma once
// TextureAtlas: the pages and named regions of a text texture-atlas file. Each page is an
// image name followed by its header (size, format, filter, repeat, pma, in the older bare
// form or the newer "key: value" form alike), then its regions (rotate, xy, size, orig,
// offset, index, or the newer bounds and offsets). Pages are separated by a blank line.
// Regions turned by 90 degrees ("rotate: true" or "90") are supported; other angles are read
// as unturned. Split and pad values are not used.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"

namespace eng {

struct TextureAtlasPage {
  std::string name;  // the page image's file name as the atlas writes it
  int width = 0;     // from "size"; the texture's size when the atlas leaves it out
  int height = 0;
  std::string format = "RGBA8888";
  TextureFilter minFilter = TextureFilter::Linear;
  TextureFilter magFilter = TextureFilter::Linear;
  bool repeatX = false;
  bool repeatY = false;
  bool premultipliedAlpha = false;  // "pma: true": the page image is stored premultiplied
  RefPtr<Texture2D> texture;        // null when the page image could not be had
};

struct TextureAtlasRegion {
  std::string name;
  int page = 0;  // index into TextureAtlas::getPages()
  // The packed image: top-left corner in page pixels and its size as it is shown (before
  // turning it for packing).
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool rotated = false;  // stored in the page turned 90 degrees counter-clockwise
  // Trimmed transparent margins: where the packed image sits inside the original image,
  // from the original's left and bottom edges.
  int offsetX = 0;
  int offsetY = 0;
  int originalWidth = 0;
  int originalHeight = 0;
  int index = -1;
  // The packed footprint in normalised page coordinates, v = 0 at the page's first row.
  float u = 0, v = 0, u2 = 0, v2 = 0;
};

// Gives the texture of a page; directory is the atlas file's folder ("" for an atlas made
// from text). Returns null when there is none (the atlas then draws nothing of that page).
using TextureAtlasPageLoader =
    std::function<Texture2D*(const TextureAtlasPage& page, const std::string& directory)>;

class TextureAtlas : public Ref {
 public:
  // Auto-released atlases, or null with one log line when the file is missing or malformed.
  // Page textures come from loader, by default loadAtlasPageTexture().
  [[nodiscard]] static TextureAtlas* createWithFile(const std::string& path,
                                                    const TextureAtlasPageLoader& loader = {});
  [[nodiscard]] static TextureAtlas* createWithText(std::string_view text,
                                                    const std::string& directory,
                                                    const TextureAtlasPageLoader& loader = {});

  [[nodiscard]] const std::vector<TextureAtlasPage>& getPages() const { return pages_; }
  [[nodiscard]] const std::vector<TextureAtlasRegion>& getRegions() const { return regions_; }
  // The first region of that name, or null.
  [[nodiscard]] const TextureAtlasRegion* findRegion(std::string_view name) const;
  [[nodiscard]] const TextureAtlasPage& getPage(const TextureAtlasRegion& region) const {
    return pages_[static_cast<std::size_t>(region.page)];
  }

 private:
  TextureAtlas() = default;
  bool parse(std::string_view text, const std::string& source);
  void loadPages(const std::string& directory, const TextureAtlasPageLoader& loader);

  std::vector<TextureAtlasPage> pages_;
  std::vector<TextureAtlasRegion> regions_;
};

}  // namespace eng
