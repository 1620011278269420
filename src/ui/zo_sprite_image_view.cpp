/*
 * Draws its image through a nine-slice child held in the protected node, while the view itself
 * carries the size, colour and loaded state. A load puts a frame into the child, then
 * loadTextureAfter settles the view's size, and refreshScale9Sprite fits the child to it. The
 * child must exist before most setters run, because only the refresh checks for null; init creates
 * it. Loads happen at once, so the inherited background callback has nothing to do.
 */
#include "ui/zo_sprite_image_view.h"

#include "eng/scene/scale9_sprite.h"
#include "eng/scene/sprite_frame.h"

namespace {

// Both sides must be zero: a size of 0 x 20 counts as a size that was given.
bool isZero(const eng::Size& size) { return size.width == 0.0f && size.height == 0.0f; }

}  // namespace

ZoSpriteImageView* ZoSpriteImageView::create() {
  return eng::createAutoreleased<ZoSpriteImageView>();
}

ZoSpriteImageView* ZoSpriteImageView::create(const std::string& file, bool premultipliedAlpha) {
  return createWith<ZoSpriteImageView>(
      [&](ZoSpriteImageView& view) { return view.initWithFile(file, premultipliedAlpha); });
}

bool ZoSpriteImageView::init() {
  if (!Sprite::init()) return false;
  initScale9Sprite();
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

bool ZoSpriteImageView::initWithFile(const std::string& file, bool premultipliedAlpha) {
  if (!init() || !loadIntoScale9(file, nullptr, premultipliedAlpha)) return false;
  loadTextureAfter(file);
  return true;
}

bool ZoSpriteImageView::initWithFile(const std::string& file, const eng::Rect& rect,
                                     bool premultipliedAlpha) {
  if (!init() || !loadIntoScale9(file, &rect, premultipliedAlpha)) return false;
  loadTextureAfter(file);
  return true;
}

void ZoSpriteImageView::initScale9Sprite() {
  // Runs again on later loads, so the previous child is removed first and the new one gets the
  // stored cap insets and the grey state.
  if (scale9Sprite_ != nullptr) scale9Sprite_->removeFromParent();
  scale9Sprite_ = eng::createAutoreleased<eng::Scale9Sprite>();
  // With the anchor at the corner, the child starts at the view's origin and scaling it to the
  // view's size covers exactly the view's area.
  scale9Sprite_->setAnchorPoint(eng::Vec2::ZERO);
  scale9Sprite_->setCapInsets(capInsets_);
  scale9Sprite_->setCascadeColorEnabled(true);
  scale9Sprite_->setCascadeOpacityEnabled(true);
  // Also picks the program of an empty nine-slice sprite; a grey view stays grey.
  scale9Sprite_->setGrey(isGrayEnabled());
  getProtectedNode()->addChild(scale9Sprite_);
}

eng::SpriteFrame* ZoSpriteImageView::frameOf(const std::string& file, const eng::Rect* rect,
                                             bool premultipliedAlpha) {
  const eng::TextureRegion image = loadImage(file, premultipliedAlpha);
  if (!image.isValid()) return nullptr;
  eng::Rect pixels = image.rect;
  if (rect != nullptr) {
    // Kept inside the image: beyond it an atlas page holds other images.
    const float scale = eng::Texture2D::getContentScaleFactor();
    // The rect is relative to the image and in points, so it is scaled to pixels and shifted to
    // the image's place on the page. With a scale factor of 2, an image at (100, 50) of 64 x 64
    // pixels and a rect of (10, 0, 40, 20), the part is (120, 50, 80, 40), which the intersection
    // cuts to (120, 50, 44, 40).
    const eng::Rect part(image.rect.origin.x + rect->origin.x * scale,
                         image.rect.origin.y + rect->origin.y * scale, rect->size.width * scale,
                         rect->size.height * scale);
    pixels = part.intersection(image.rect);
  }
  return eng::SpriteFrame::createWithTexture(image.texture.get(), pixels);
}

bool ZoSpriteImageView::loadIntoScale9(const std::string& file, const eng::Rect* rect,
                                       bool premultipliedAlpha) {
  // On failure the child keeps the frame it had. On success the view's own size is not touched
  // yet, so the caller has to settle it afterwards.
  eng::SpriteFrame* frame = frameOf(file, rect, premultipliedAlpha);
  if (frame == nullptr) return false;  // the texture cache has logged
  scale9Sprite_->setSpriteFrame(frame);
  return true;
}

// --- textures ------------------------------------------------------------------------

void ZoSpriteImageView::asyncLoadCallback(const eng::TextureRegion& /*texture*/) {}

void ZoSpriteImageView::loadTextureAfter(const std::string& file) {
  setSpriteLoaded(true);
  setSpriteFileName(file);
  if (!keepSize_ || isZero(keptContentSize_)) {
    // The base class is called directly so that the image's size is not recorded as a size someone
    // asked for; the next image can then bring its own. The override is bypassed, so the child has
    // to be refreshed explicitly.
    Sprite::setContentSize(scale9Sprite_->getContentSize());
    refreshScale9Sprite();
  } else {
    setContentSize(keptContentSize_);
  }
  // The child's own colour and opacity stay neutral, and the tint comes from the view through
  // cascading.
  scale9Sprite_->setColor(eng::Color3B::WHITE);
  scale9Sprite_->setOpacity(255);
}

void ZoSpriteImageView::loadSpriteTexture(bool /*async*/) {
  if (isSpriteLoaded()) return;
  // A fresh child drops the placeholder frame, so a file that cannot be read leaves nothing on
  // screen instead of the placeholder.
  initScale9Sprite();
  // A missing file leaves the view empty; it still counts as loaded, as a retry would fail too.
  (void)loadIntoScale9(getSpriteFileName(), nullptr, true);
  loadTextureAfter(getSpriteFileName());
}

void ZoSpriteImageView::loadSpriteTexture(const std::string& file, bool async,
                                          bool /*premultipliedAlpha*/) {
  setSpriteFileName(file);
  // Clears the flag first, as the one-argument form returns early for a loaded view.
  setSpriteLoaded(false);
  loadSpriteTexture(async);
}

void ZoSpriteImageView::loadLazySpriteTexture() {
  (void)loadIntoScale9(kPlaceholderFile, nullptr, true);
  // Takes the placeholder's size without recording it. keptContentSize_ survives, and
  // loadTextureAfter puts it back when the view keeps its size.
  Sprite::setContentSize(scale9Sprite_->getContentSize());
  refreshScale9Sprite();
  setSpriteLoaded(false);
}

// --- size and nine-slice -----------------------------------------------------------------

void ZoSpriteImageView::setContentSize(const eng::Size& size) {
  // With keepSize_ on and nothing kept yet, setting 100 x 50 records it, and a later 30 x 30 is
  // ignored: the view stays 100 x 50. With keepSize_ off, each size is applied and recorded, so
  // turning it on later keeps the last one given.
  if (!keepSize_ || isZero(keptContentSize_)) keptContentSize_ = size;
  // While a size is kept it is put back, also over the placeholder's size of a lazy load.
  Sprite::setContentSize(keepSize_ ? keptContentSize_ : size);
  refreshScale9Sprite();
}

void ZoSpriteImageView::refreshScale9Sprite() {
  if (scale9Sprite_ == nullptr) return;  // during the sprite's own init
  if (scale9Enabled_) {
    // Plain mode below leaves a stretch factor on the child. It must go back to 1 here, or the
    // child would be sized to the view and then scaled once more.
    scale9Sprite_->setScale(1.0f);
    scale9Sprite_->setContentSize(getContentSize());
    return;
  }
  eng::SpriteFrame* frame = scale9Sprite_->getSpriteFrame();
  const eng::Size image = frame != nullptr ? frame->getOriginalSize() : eng::Size::ZERO;
  // Plain mode keeps the child at the image's own size and stretches it evenly by scale. A 50 x 20
  // image in a 100 x 60 view gets scales of 2 and 3.
  scale9Sprite_->setContentSize(image);
  // An empty child has no size to divide by, so its scale is left as it is.
  if (image.width != 0.0f && image.height != 0.0f) {
    scale9Sprite_->setScaleX(getContentSize().width / image.width);
    scale9Sprite_->setScaleY(getContentSize().height / image.height);
  }
}

void ZoSpriteImageView::setScale9Enabled(bool enabled) {
  scale9Enabled_ = enabled;
  refreshScale9Sprite();
}

void ZoSpriteImageView::setCapInsets(const eng::Rect& insets) {
  // Stored as well as applied, because a later load replaces the child and reads the insets from
  // here.
  capInsets_ = insets;
  scale9Sprite_->setCapInsets(insets);
}

// The child draws the image, so the blend function is kept there alone, and copyInto reads it back
// from the child.
void ZoSpriteImageView::setBlendFunc(eng::BlendFunc blend) { scale9Sprite_->setBlendFunc(blend); }

void ZoSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
  scale9Sprite_->setGrey(gray);
  ZoBase::setGrayEnabled(gray, recursive);
}

ZoBase* ZoSpriteImageView::clone(bool withTouch, bool withChildren) {
  return cloneAs<ZoSpriteImageView>(withTouch, withChildren);
}

void ZoSpriteImageView::copyInto(ZoSpriteImageView& copy, bool withTouch, bool withChildren) {
  if (!isSpriteLoaded()) {
    copy.setSpriteFileName(getSpriteFileName());  // loaded when the copy is asked to
    copy.setSpriteLoaded(false);
  }
  // The size the view shows now and the one it keeps, as they are: a view never given a
  // size keeps none, so its copy follows later images too.
  copy.Sprite::setContentSize(getContentSize());
  copy.keptContentSize_ = keptContentSize_;
  // The size was set through the base class, which skips the override, so the copy's child is
  // fitted here.
  copy.refreshScale9Sprite();
  copyProperties(this, &copy, withTouch);
  copy.setOpacity(getOpacity());
  copy.setColor(getColor());
  copy.setBlendFunc(scale9Sprite_->getBlendFunc());
  copy.keepSize_ = keepSize_;
  copy.setCapInsets(capInsets_);
  // Refreshes the copy's child once more, now with its mode set. The size and insets it works with
  // are in place by then.
  copy.setScale9Enabled(scale9Enabled_);
  cloneSubNodes(this, &copy, withTouch, withChildren);
}
