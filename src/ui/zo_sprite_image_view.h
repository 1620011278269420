#pragma once
// ZoSpriteImageView: a touchable sprite that draws its image through a
// nine-slice child instead of its own texture, so the image can be stretched to
// any content size (with fixed borders when nine-slice is on). With keepSize
// the first content size given explicitly survives every later image change.

#include <new>
#include <string>

#include "eng/base/rect.h"
#include "eng/render/blend_func.h"
#include "ui/zo_sprite.h"

namespace eng {
class Scale9Sprite;
}

class ZoSpriteImageView : public ZoSprite {
 public:
  // Auto-released; null when init (or the file) fails.
  static ZoSpriteImageView* create();
  static ZoSpriteImageView* create(const std::string& file, bool premultipliedAlpha);

  // The sprite part stays empty; the nine-slice child is made here.
  bool init() override;
  bool initWithFile(const std::string& file, bool premultipliedAlpha) override;
  bool initWithFile(const std::string& file, const eng::Rect& rect,
                    bool premultipliedAlpha) override;

  // --- textures (always loaded at once: `async` is ignored) --------------------------
  void asyncLoadCallback(const eng::TextureRegion& texture) override;
  void loadLazySpriteTexture() override;
  void loadSpriteTexture(bool async) override;
  void loadSpriteTexture(const std::string& file, bool async, bool premultipliedAlpha) override;
  // After the nine-slice child took a file: the content size follows the image unless one
  // is kept.
  virtual void loadTextureAfter(const std::string& file);

  // --- size and nine-slice ------------------------------------------------------------
  // The first size is kept while keepSize is on; every later one is then ignored.
  void setContentSize(const eng::Size& size) override;
  void keepContentSize(bool keep) { keepSize_ = keep; }
  [[nodiscard]] bool isKeepContentSize() const { return keepSize_; }
  [[nodiscard]] const eng::Size& getKeptContentSize() const { return keptContentSize_; }
  [[nodiscard]] bool isScale9Enabled() const { return scale9Enabled_; }
  void setScale9Enabled(bool enabled);
  [[nodiscard]] const eng::Rect& getCapInsets() const { return capInsets_; }
  void setCapInsets(const eng::Rect& insets);
  [[nodiscard]] eng::Scale9Sprite* getScale9Sprite() const { return scale9Sprite_; }

  void setBlendFunc(eng::BlendFunc blend);
  void setGrayEnabled(bool gray, bool recursive = false) override;
  // A copy of the same kind: the image (loaded when this one is), the size shown and kept,
  // the framework properties, the look and the children.
  ZoBase* clone(bool withTouch, bool withChildren) override;

 protected:
  // clone() for a kind T derived from the image view; null when T cannot be made.
  template <class T>
  T* cloneAs(bool withTouch, bool withChildren) {
    T* copy = nullptr;
    if (isSpriteLoaded() && !getSpriteFileName().empty()) {
      copy =
          createWith<T>([this](T& view) { return view.initWithFile(getSpriteFileName(), true); });
    } else {
      copy = createWith<T>([](T& view) { return view.init(); });
    }
    if (copy != nullptr) copyInto(*copy, withTouch, withChildren);
    return copy;
  }

  // A new T through `initialise` (auto-released), or null when it fails.
  template <class T, class Initialise>
  static T* createWith(Initialise initialise) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && initialise(*object)) {
      object->autorelease();
      return object;
    }
    delete object;
    return nullptr;
  }

 private:
  void copyInto(ZoSpriteImageView& copy, bool withTouch, bool withChildren);
  // The file's image, or a rectangle of it in points; null when it cannot be loaded.
  static eng::SpriteFrame* frameOf(const std::string& file, const eng::Rect* rect,
                                   bool premultipliedAlpha);
  // A fresh empty nine-slice child in place of the present one.
  void initScale9Sprite();
  // The nine-slice child shows the file (or a rectangle of it, in points); false when it
  // cannot be loaded.
  bool loadIntoScale9(const std::string& file, const eng::Rect* rect, bool premultipliedAlpha);
  void refreshScale9Sprite();

  eng::Scale9Sprite* scale9Sprite_ = nullptr;  // owned by the protected node
  bool scale9Enabled_ = false;
  eng::Rect capInsets_;
  bool keepSize_ = false;
  eng::Size keptContentSize_;
};
