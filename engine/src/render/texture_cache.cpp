/*
 * Loads image files as textures and shares them by resolved path, either as a texture of their own
 * or as a rectangle packed into a shared atlas page. Synchronous requests look in the maps and
 * decode on a miss; asynchronous ones collect callbacks per key until drainCompletions() delivers
 * them. pages_ owns the pages and packed_ points into them, so a page's entries must go before the
 * page does. Region lookups try packed_ and then textures_, while texture lookups see textures_
 * alone, so one file can exist in both forms.
 */
#include "eng/render/texture_cache.h"

#include <algorithm>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"
#include "render/async_image_loader.h"
#include "render/atlas_page.h"

namespace eng {

namespace {

bool fitsAtlas(const Image& image) {
  return image.getWidth() <= TextureCache::kAtlasMaxImageSize &&
         image.getHeight() <= TextureCache::kAtlasMaxImageSize;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  static auto* cache = new TextureCache();  // kept to the end of the process
  return *cache;
}

TextureCache::TextureCache() : loader_(std::make_unique<AsyncImageLoader>()) {}

TextureCache::~TextureCache() = default;

std::string TextureCache::fullPathFor(const std::string& path) {
  std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
  // A name that cannot be resolved serves as its own key.
  return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path, TextureOptions options) {
  const std::string key = fullPathFor(path);
  // The options are not part of the key: a hit returns the texture as it was first created.
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  Image image;
  // A failed load stores nothing, so the next call for this path tries the file again.
  if (!image.initWithImageFile(key)) return nullptr;
  // The image is ours: premultiplied in place, the texture takes it without a copy.
  if (options.premultiplyAlpha) image.premultiplyAlpha();
  return addImage(&image, key, options);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key,
                                  TextureOptions options) {
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  Texture2D* texture = Texture2D::createWithImage(image, options);
  // Keeps null out of the map: removeUnusedTextures() dereferences entries without a test.
  if (texture != nullptr) textures_[key] = texture;
  return texture;
}

TextureRegion TextureCache::getRegionForFile(const std::string& path) {
  return loadRegion(path, true);
}

TextureRegion TextureCache::getUncachedRegionForFile(const std::string& path) {
  return loadRegion(path, false);
}

// `keep` matters only on a miss; a cached region is returned either way. Without it the image gets
// a texture of its own, however small, and no map refers to that texture.
TextureRegion TextureCache::loadRegion(const std::string& path, bool keep) {
  const std::string key = fullPathFor(path);
  if (TextureRegion cached = cachedRegion(key); cached.isValid()) return cached;
  Image image;
  if (!image.initWithImageFile(key)) return {};
  if (keep) return addRegion(image, key);
  // Premultiplied in place, as a packed image is: the texture takes it without a copy.
  image.premultiplyAlpha();
  return TextureRegion::whole(Texture2D::createWithImage(&image));
}

TextureRegion TextureCache::cachedRegion(const std::string& key) const {
  if (auto found = packed_.find(key); found != packed_.end()) {
    return {found->second.page->getTexture(), found->second.rect};
  }
  // A miss in both maps ends as the empty region that whole() gives for null.
  return TextureRegion::whole(getTextureForKey(key));
}

TextureRegion TextureCache::addRegion(Image& image, const std::string& key) {
  // The image is ours: premultiplied in place, neither a page nor a texture copies it again.
  image.premultiplyAlpha();
  // Both sides must be within the limit. A larger image is stored under the same key in textures_,
  // where cachedRegion() finds it on its second lookup.
  if (!fitsAtlas(image)) return TextureRegion::whole(addImage(&image, key));
  return packIntoAtlas(image, key);
}

// First fit: pages are tried oldest first, and a new one is opened only when none takes the image.
TextureRegion TextureCache::packIntoAtlas(const Image& image, const std::string& key) {
  for (const auto& page : pages_) {
    if (const auto rect = page->insert(image)) {
      packed_[key] = {page.get(), *rect};
      return {page->getTexture(), *rect};
    }
  }
  auto page = std::make_unique<ImageAtlasPage>(kAtlasPageWidth, kAtlasMaxPageHeight);
  const auto rect = page->insert(image);
  // Not even an empty page takes the image: it gets its own texture, and the new page is dropped
  // unused.
  if (!rect) return TextureRegion::whole(addImage(&image, key));
  packed_[key] = {page.get(), *rect};
  // Built before the move below, which leaves `page` null. The raw pointer stored in packed_ stays
  // good, since moving the unique_ptr does not move the page itself.
  TextureRegion region{page->getTexture(), *rect};
  pages_.push_back(std::move(page));
  return region;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  const auto found = textures_.find(key);
  return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTexture(const Texture2D* texture) {
  if (texture == nullptr) return;
  // The map is ordered by path, not by texture, so finding one means testing the entries one by
  // one.
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
  const auto page = std::find_if(pages_.begin(), pages_.end(),
                                 [texture](const auto& p) { return p->getTexture() == texture; });
  // An atlas texture stands for its whole page: every image packed on it is forgotten with it.
  if (page != pages_.end()) removePage(page->get());
}

void TextureCache::removeTextureForKey(const std::string& key) {
  textures_.erase(key);
  // For a packed image only the entry goes. Its page stays in pages_, and the next request packs
  // the file anew.
  packed_.erase(key);
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 means that the map's own reference is the last one.
  std::erase_if(textures_,
                [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
  // Gathered first, because removePage() erases from pages_ and would invalidate the loop over it.
  std::vector<const ImageAtlasPage*> unused;
  for (const auto& page : pages_) {
    if (page->getTexture()->getReferenceCount() == 1) unused.push_back(page.get());
  }
  for (const ImageAtlasPage* page : unused) removePage(page);
}

// Loads under way are left in pending_, so their results still arrive and enter the emptied cache.
void TextureCache::removeAllTextures() {
  textures_.clear();
  packed_.clear();
  pages_.clear();
}

void TextureCache::removePage(const ImageAtlasPage* page) {
  // Entries first, as they hold raw pointers to the page.
  std::erase_if(packed_, [page](const auto& entry) { return entry.second.page == page; });
  std::erase_if(pages_, [page](const auto& p) { return p.get() == page; });
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback,
                                 TextureOptions options) {
  const std::string key = fullPathFor(path);
  // A key that is already loading joins that load without a look at the cache.
  if (!pending_.contains(key)) {
    if (const RefPtr<Texture2D> cached = getTextureForKey(key)) {
      // A hit too is answered from drainCompletions(), not inside this call. The captured
      // reference keeps the texture alive if the cache drops it meanwhile.
      answeredFromCache_.emplace_back([callback, cached] {
        if (callback) callback(cached.get());
      });
      return;
    }
  }
  pendingLoad(key, options).callbacks.push_back(std::move(callback));
}

void TextureCache::getRegionForFileAsync(const std::string& path, RegionCallback callback) {
  const std::string key = fullPathFor(path);
  if (!pending_.contains(key)) {
    if (const TextureRegion cached = cachedRegion(key); cached.isValid()) {
      answeredFromCache_.emplace_back([callback, cached] {
        if (callback) callback(cached);
      });
      return;
    }
  }
  pendingLoad(key, {}).regionCallbacks.push_back(std::move(callback));
}

// One load per key: an existing entry is left as it is, so the options of the first request stand
// for those that join it. Two texture requests and a region request for one file make one loader
// request and three callbacks.
TextureCache::PendingLoad& TextureCache::pendingLoad(const std::string& key,
                                                     TextureOptions options) {
  auto [pending, isNew] = pending_.try_emplace(key, PendingLoad{options, {}, {}});
  if (isNew) loader_->request(key, key, options.premultiplyAlpha);
  return pending->second;
}

std::size_t TextureCache::drainCompletions() {
  std::size_t delivered = 0;
  std::vector<AsyncImageLoader::Result> results;
  loader_->collect(results);
  for (AsyncImageLoader::Result& result : results) {
    // A failure is logged but still goes through finishLoad(), so that the waiting callbacks are
    // answered.
    if (result.image == nullptr) {
      log("render", "%s: %s", "TextureCache::addImageAsync", result.error.c_str());
    }
    delivered += finishLoad(result.key, result.image);
    // Given back only now, as finishLoad() may still read the pixels.
    if (result.image != nullptr) result.image->release();
  }
  std::vector<std::function<void()>> answered;
  // Swapped out first: an answer may make a new request that appends to answeredFromCache_. Such
  // an answer waits for the next drain.
  answered.swap(answeredFromCache_);
  for (const std::function<void()>& answer : answered) answer();
  return delivered + answered.size();
}

std::size_t TextureCache::finishLoad(const std::string& key, Image* decoded) {
  // Taken out before the callbacks run: one that asks for the same key again then finds the cache
  // or starts a new load, and does not append to the list being walked.
  auto pending = pending_.extract(key);
  if (pending.empty()) return 0;
  const PendingLoad& load = pending.mapped();
  // Held here so that callbacks which remove them from the cache cannot free them meanwhile.
  RefPtr<Texture2D> texture;
  if (decoded != nullptr && !load.callbacks.empty()) {
    texture = addImage(decoded, key, load.options);
  }
  TextureRegion region;
  if (!load.regionCallbacks.empty()) {
    // If texture callbacks waited as well, the file is in textures_ by now, and unless it was
    // packed earlier its region is that whole texture.
    region = cachedRegion(key);
    if (!region.isValid() && decoded != nullptr) region = addRegion(*decoded, key);
  }
  for (const LoadCallback& callback : load.callbacks) {
    if (callback) callback(texture.get());
  }
  for (const RegionCallback& callback : load.regionCallbacks) {
    if (callback) callback(region);
  }
  return load.callbacks.size() + load.regionCallbacks.size();
}

}  // namespace eng
