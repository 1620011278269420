/*
 * Shows an image from a file or a sprite frame and can go back to a placeholder and load it again
 * later. The remembered name, the flag saying whether it names a frame, and the loaded flag decide
 * what a load does; loadingFile_ names the background load whose result is still wanted. Immediate
 * and background file loads both end in asyncLoadCallback, which swaps the image and puts the look
 * back. The suffix methods work out another file name and feed it to the same loading path, and
 * enabling or disabling goes through them.
 */
#include "ui/zo_sprite.h"

#include <typeinfo>

#include "bridge/zo_utils.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/sprite_frame_cache.h"

namespace {

// An empty sprite given to `initialise`; null (the sprite left to the pool) when it fails.
template <class Initialise>
ZoSprite* createWith(Initialise initialise) {
  ZoSprite* sprite = ZoSprite::create();
  if (sprite == nullptr || !initialise(*sprite)) return nullptr;
  return sprite;
}

// Only the first character counts: a suffix that begins with '|' means that a whole file name is
// used instead of a suffix added to the present one.
bool isFileNameMarker(const std::string& suffix) { return !suffix.empty() && suffix[0] == '|'; }

}  // namespace

// --- creation ----------------------------------------------------------------------

ZoSprite* ZoSprite::create() { return eng::createAutoreleased<ZoSprite>(); }

ZoSprite* ZoSprite::create(const std::string& file, bool premultipliedAlpha) {
  return createWith([&](ZoSprite& s) { return s.initWithFile(file, premultipliedAlpha); });
}

ZoSprite* ZoSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
  if (frame == nullptr) return nullptr;
  return createWith([frame](ZoSprite& s) { return s.initWithSpriteFrame(frame); });
}

ZoSprite* ZoSprite::createWithSpriteFrameName(const std::string& name) {
  eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  ZoSprite* sprite = createWithSpriteFrame(frame);
  // The frame's init has set fromSpriteFrame_, so this name is later looked up as a frame name and
  // not as a file.
  if (sprite != nullptr) sprite->spriteFileName_ = name;
  return sprite;
}

ZoSprite* ZoSprite::createWithSpriteFrame() {
  ZoSprite* sprite = create();
  // The loaded flag keeps its default of true, so loadSpriteTexture(bool) does nothing on this
  // sprite yet. The form that takes a name clears the flag first and then loads that name as a
  // frame.
  if (sprite != nullptr) sprite->fromSpriteFrame_ = true;
  return sprite;
}

ZoSprite* ZoSprite::createWithTexture(eng::Texture2D* texture, const char* fileName) {
  ZoSprite* sprite = createWith([texture](ZoSprite& s) { return s.Sprite::init(texture); });
  if (sprite != nullptr && fileName != nullptr) sprite->spriteFileName_ = fileName;
  return sprite;
}

ZoSprite* ZoSprite::spriteWithoutLoad(const char* file) {
  ZoSprite* sprite = create();
  if (sprite == nullptr) return nullptr;
  // Marks the sprite as not loaded, which is what lets a later loadSpriteTexture(bool) read the
  // file remembered below.
  sprite->loadLazySpriteTexture();
  if (file != nullptr) sprite->spriteFileName_ = file;
  return sprite;
}

// --- initialisation -----------------------------------------------------------------

bool ZoSprite::initWithFile(const std::string& file, bool premultipliedAlpha) {
  spriteLoaded_ = true;
  spriteFileName_ = file;
  if (premultipliedAlpha) return Sprite::init(file);
  return Sprite::init(eng::TextureCache::getInstance().addImage(file, {.premultiplyAlpha = false}));
}

bool ZoSprite::initWithFile(const std::string& file, const eng::Rect& rect,
                            bool premultipliedAlpha) {
  spriteLoaded_ = true;
  spriteFileName_ = file;
  if (premultipliedAlpha) return Sprite::init(file, rect);
  return Sprite::init(eng::TextureCache::getInstance().addImage(file, {.premultiplyAlpha = false}),
                      rect);
}

bool ZoSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
  spriteLoaded_ = true;
  fromSpriteFrame_ = true;
  return Sprite::init(frame);
}

bool ZoSprite::initWithSpriteFrameName(const std::string& name) {
  spriteFileName_ = name;
  return initWithSpriteFrame(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// --- textures --------------------------------------------------------------------------

ZoSprite::Look ZoSprite::keepLook() const {
  return {getAnchorPoint(), getColor(), getOpacity(), isFlippedX(), isFlippedY()};
}

void ZoSprite::restoreLook(const Look& look) {
  setAnchorPoint(look.anchor);
  setColor(look.color);
  setOpacity(look.opacity);
  setFlippedX(look.flipX);
  setFlippedY(look.flipY);
}

void ZoSprite::asyncLoadCallback(const eng::TextureRegion& texture) {
  // An invalid image leaves the present picture in place. The loaded flag was set when the load
  // began and stays set, so loadSpriteTexture(bool) does not try the same file again until an
  // unload or a new file name clears it.
  if (!texture.isValid()) return;
  const Look look = keepLook();
  setTextureRegion(texture);
  restoreLook(look);
}

void ZoSprite::loadLazySpriteTexture() {
  setTexture(std::string(kPlaceholderFile));
  spriteLoaded_ = false;
  // Clearing the name cancels a background load still on its way: its callback compares names,
  // finds no match and leaves the placeholder alone.
  loadingFile_.clear();
}

eng::TextureRegion ZoSprite::loadImage(const std::string& file, bool premultipliedAlpha) {
  eng::TextureCache& cache = eng::TextureCache::getInstance();
  // A packed file is only a part of its page, so the region is returned and not just the texture.
  // The straight-alpha image fills its own texture, hence the whole of it.
  if (premultipliedAlpha) return cache.getRegionForFile(file);
  return eng::TextureRegion::whole(cache.addImage(file, {.premultiplyAlpha = false}));
}

void ZoSprite::loadNow(const std::string& file, bool premultipliedAlpha) {
  asyncLoadCallback(loadImage(file, premultipliedAlpha));
}

void ZoSprite::loadSpriteTexture(bool async) {
  if (spriteLoaded_) return;
  spriteLoaded_ = true;  // also while a background load is on its way
  loadingFile_.clear();
  // A frame is fetched by name from what the engine already holds, so this branch ignores async.
  // It does not pass through asyncLoadCallback and therefore keeps and restores the look itself.
  if (fromSpriteFrame_) {
    const Look look = keepLook();
    setSpriteFrame(spriteFileName_);
    restoreLook(look);
  } else if (async) {
    // Set before the request, so the callback finds the name even if it should run at once.
    loadingFile_ = spriteFileName_;
    // The sprite stays alive until its image arrives.
    const eng::RefPtr<ZoSprite> self(this);
    eng::TextureCache::getInstance().getRegionForFileAsync(
        spriteFileName_, [self, file = spriteFileName_](const eng::TextureRegion& texture) {
          // With loads of a.png, b.png and a.png again in a row, loadingFile_ ends as a.png. The
          // result for b.png is dropped, the first one for a.png is shown and clears the name, and
          // the second one for a.png then finds it empty and is dropped.
          if (self->loadingFile_ != file) return;  // overtaken by a later load or unload
          self->loadingFile_.clear();
          self->asyncLoadCallback(texture);
        });
  } else {
    loadNow(spriteFileName_, true);
  }
}

void ZoSprite::loadSpriteTexture(const std::string& file, bool async, bool premultipliedAlpha) {
  spriteFileName_ = file;
  // Without this, the one-argument form would take the sprite for loaded and return before reading
  // the new file.
  spriteLoaded_ = false;
  if (!async && !premultipliedAlpha && !fromSpriteFrame_) {
    spriteLoaded_ = true;
    loadNow(file, false);
  } else {
    loadSpriteTexture(async);
  }
}

void ZoSprite::unloadSpriteTexture() {
  if (!spriteLoaded_) return;
  // The placeholder is set without the keep and restore that a normal load does, so the anchor is
  // carried over by hand to keep the sprite in place.
  const eng::Vec2 anchor = getAnchorPoint();
  loadLazySpriteTexture();
  setAnchorPoint(anchor);
}

void ZoSprite::loadFileWhenDifferent(const std::string& file, bool async) {
  // An unchanged name is not loaded again, so a swap to the picture already remembered costs
  // nothing; it also does not load a sprite that is still unloaded.
  if (file != spriteFileName_) loadSpriteTexture(file, async, true);
}

void ZoSprite::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                          bool async) {
  if (isFileNameMarker(suffix)) {
    loadSpriteTexture(fileName, async, true);
  } else if (!spriteFileName_.empty()) {
    loadFileWhenDifferent(ZoUtils::addFileSuffix(spriteFileName_, suffix, fileName), async);
  }
}

void ZoSprite::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
  if (isFileNameMarker(suffix)) {
    // Without a normal file there is nothing to go back to; the present file stays.
    if (!getNormalFileName().empty()) loadSpriteTexture(getNormalFileName(), async, true);
  } else if (!spriteFileName_.empty()) {
    loadFileWhenDifferent(ZoUtils::removeFileSuffix(spriteFileName_, suffix), async);
  }
}

// --- geometry --------------------------------------------------------------------------

eng::Size ZoSprite::getContentScaleSize() {
  // Uses the sprite's own scale only, not its parents'. A 100 x 40 image at scale (2, 0.5) gives
  // 200 x 20, and a negative scale gives a negative size.
  return {getContentSize().width * getScaleX(), getContentSize().height * getScaleY()};
}

eng::Rect ZoSprite::getContentRectInWorld() {
  return getNodeToWorldTransform().apply(getContentRectInNode());
}

eng::Rect ZoSprite::getContentRectInNode() {
  return {0, 0, getContentSize().width, getContentSize().height};
}

// --- enable and clone ---------------------------------------------------------------------

void ZoSprite::setEnabled(bool enabled, bool recursive) {
  ZoBase::setEnabled(enabled, recursive);
  const std::optional<std::string>& suffix = getDisabledSpriteSuffix();
  // Without a disabled suffix only the state changes and the picture stays. The swaps below load
  // at once, not in the background, so the picture changes together with the state.
  if (!suffix) return;
  if (enabled) {
    loadSpriteTextureRemoveSuffix(*suffix, false);
  } else {
    loadSpriteTextureAddSuffix(*suffix, getDisabledFileName(), false);
  }
}

eng::Node::KeepableQuads ZoSprite::getKeepableQuads() const {
  // typeid compares the object's real class, so a derived sprite reports no quads unless it
  // overrides this method.
  return typeid(*this) == typeid(ZoSprite) && !hasProtectedNode() ? ownQuad() : KeepableQuads{};
}

ZoBase* ZoSprite::clone(bool withTouch, bool withChildren) {
  ZoSprite* copy = create();
  if (copy == nullptr) return nullptr;
  // The image this sprite shows (its part of the texture: a packed file's texture is a whole
  // atlas page), or the one it is waiting for.
  if (!spriteLoaded_) {
    copy->loadLazySpriteTexture();
  } else if (!loadingFile_.empty()) {
    // The copy starts its own background load, because the pending callback holds and updates only
    // the original. This runs before fromSpriteFrame_ is copied, so the name is taken as a file.
    copy->loadSpriteTexture(loadingFile_, true, true);
  } else if (eng::SpriteFrame* shown = getSpriteFrame()) {
    copy->setSpriteFrame(shown);
  }
  // Copied after the image is set up, since the calls above change these fields on the copy. The
  // name in particular must be the original's, also when the picture came from a frame or the
  // placeholder.
  copy->spriteFileName_ = spriteFileName_;
  copy->fromSpriteFrame_ = fromSpriteFrame_;
  copy->spriteLoaded_ = spriteLoaded_;
  copyProperties(this, copy, withTouch);
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  copy->setBlendFunc(getBlendFunc());
  cloneChildrenInto(*copy, withTouch, withChildren);
  return copy;
}
