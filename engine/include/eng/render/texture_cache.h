#pragma once
// TextureCache: textures by key (the full path of their file, or a key the caller picks),
// loaded at once or in the background, and small images packed into shared atlas pages.
//
// Atlas packing happens at load time: getRegionForFile() puts every image of at most
// kAtlasMaxImageSize pixels a side into a page kAtlasPageWidth pixels wide (opening a new
// page when one is full) and hands out the page with the image's rectangle. A page's
// texture holds only the rows its images reached and grows up to kAtlasMaxPageHeight. Code that
// names a file gets the same TextureRegion either way, so a scene of many small images costs one
// draw call per page rather than one per image, and no asset-build step or index file is needed.
// Packing space is not reused: a page goes away as a whole once nothing but the cache holds it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/texture2d.h"
#include "eng/render/texture_region.h"

namespace eng {

class AsyncImageLoader;
class ImageAtlasPage;
class Image;

class TextureCache {
 public:
  static constexpr int kAtlasPageWidth = 2048;
  static constexpr int kAtlasMaxPageHeight = 4096;
  // Up to 2 x 4 images of the largest packed size fill a page: a screen's background tiles,
  // ground pieces and font pages share one page (and draw call) with its small images.
  static constexpr int kAtlasMaxImageSize = 1024;

  // Called on the main thread with the texture, or null when the file could not be loaded.
  using LoadCallback = std::function<void(Texture2D*)>;
  // Called on the main thread with the region, invalid when the file could not be loaded.
  using RegionCallback = std::function<void(const TextureRegion&)>;

  static TextureCache& getInstance();
  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture of a file, loaded on first use; key = the file's full path. Null with a
  // log line when the file is missing or not an image.
  Texture2D* addImage(const std::string& path, TextureOptions options = {});
  // A texture made from image and stored under key; an existing texture for key is kept.
  Texture2D* addImage(const Image* image, const std::string& key, TextureOptions options = {});
  // The file as a region: packed into an atlas page when it is small, else its own texture.
  // Invalid (with a log line) when the file cannot be loaded.
  [[nodiscard]] TextureRegion getRegionForFile(const std::string& path);
  // The file as a texture of its own that the cache does not keep, for a large image that one
  // screen shows for a while (a panel's backdrop): it goes with the last sprite drawing it
  // instead of taking page space for the rest of the run. A file the cache already holds is
  // handed out from there. Invalid (with a log line) when the file cannot be loaded.
  [[nodiscard]] TextureRegion getUncachedRegionForFile(const std::string& path);

  // A texture added with addImage; files packed into a page are reached through
  // getRegionForFile().
  [[nodiscard]] Texture2D* getTextureForKey(const std::string& key) const;
  void removeTexture(const Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture and atlas page that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();

  // Decodes the file on a worker thread; the texture is made and callback called on the
  // main thread by drainCompletions(). A file already cached completes on the next drain.
  void addImageAsync(const std::string& path, LoadCallback callback, TextureOptions options = {});
  // getRegionForFile() with the decoding on the worker thread: the callback gets the same
  // region (packed into an atlas page when small) from drainCompletions().
  void getRegionForFileAsync(const std::string& path, RegionCallback callback);
  // Finishes background loads: call once a frame on the main thread. Returns how many
  // callbacks ran.
  std::size_t drainCompletions();

  [[nodiscard]] std::size_t getTextureCount() const { return textures_.size(); }
  [[nodiscard]] std::size_t getAtlasPageCount() const { return pages_.size(); }
  // The key a file is cached under: its full path through the file service's search
  // paths, or the name as given when no such file exists.
  [[nodiscard]] static std::string fullPathFor(const std::string& path);

 private:
  struct PackedImage {
    const ImageAtlasPage* page;  // not owned: one of pages_
    Rect rect;
  };
  // Requests for one file under way; the first request's options decide the decoding.
  struct PendingLoad {
    TextureOptions options;
    std::vector<LoadCallback> callbacks;
    std::vector<RegionCallback> regionCallbacks;
  };

  // The file's region from the cache, else decoded and packed or made a texture (kept by the
  // cache when keep, else only by its users).
  TextureRegion loadRegion(const std::string& path, bool keep);
  // The region of a file loaded before (packed or a texture of its own), else invalid.
  [[nodiscard]] TextureRegion cachedRegion(const std::string& key) const;
  // Packs the decoded file into an atlas page when small, else makes it a texture of its own.
  TextureRegion addRegion(Image& image, const std::string& key);
  TextureRegion packIntoAtlas(const Image& image, const std::string& key);
  // The requests waiting for key's decoding, which the first of them starts.
  PendingLoad& pendingLoad(const std::string& key, TextureOptions options);
  void removePage(const ImageAtlasPage* page);
  // Answers the requests waiting for key with the decoded image (null: decoding failed).
  std::size_t finishLoad(const std::string& key, Image* decoded);

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  std::vector<std::unique_ptr<ImageAtlasPage>> pages_;
  std::unordered_map<std::string, PackedImage> packed_;
  std::unordered_map<std::string, PendingLoad> pending_;
  std::vector<std::function<void()>> answeredFromCache_;  // called by the next drain
  std::unique_ptr<AsyncImageLoader> loader_;
};

}  // namespace eng
