#pragma once
// ZoSprite: the engine's sprite with the framework's touch behaviour. It
// remembers where its texture came from (a file or a sprite-frame name), so it
// can load the texture at once, in the background or later, unload it to the
// placeholder "base/none.png" and swap to pressed, selected or disabled
// textures named by a file-name suffix. Opacity and colour cascade to children.

#include <string>

#include "eng/render/texture_region.h"
#include "eng/scene/sprite.h"
#include "ui/zo_protected_kind.h"

class ZoSprite : public ZoProtectedKind<eng::Sprite> {
 public:
  static constexpr const char* kPlaceholderFile = "base/none.png";

  // --- creation (auto-released; null when the image cannot be loaded) ------------
  // An empty sprite.
  static ZoSprite* create();
  static ZoSprite* create(const std::string& file, bool premultipliedAlpha);
  static ZoSprite* spriteWithFile(const std::string& file) { return create(file, true); }
  static ZoSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
  static ZoSprite* createWithSpriteFrameName(const std::string& name);
  // A sprite whose texture will come from a frame name given later.
  static ZoSprite* createWithSpriteFrame();
  // fileName (when not null) is remembered as the sprite's file.
  static ZoSprite* createWithTexture(eng::Texture2D* texture, const char* fileName);
  // Shows the placeholder; the file loads on loadSpriteTexture.
  static ZoSprite* spriteWithoutLoad(const char* file);

  // --- initialisation ----------------------------------------------------------------
  virtual bool initWithFile(const std::string& file, bool premultipliedAlpha);
  virtual bool initWithFile(const std::string& file, const eng::Rect& rect,
                            bool premultipliedAlpha);
  virtual bool initWithSpriteFrame(eng::SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  // --- textures ------------------------------------------------------------------------
  // Shows a loaded image (a whole texture, or a file packed into an atlas page), keeping
  // anchor, colour, opacity and flips; an invalid one is ignored.
  virtual void asyncLoadCallback(const eng::TextureRegion& texture);
  // Shows the placeholder and marks the texture as not loaded.
  virtual void loadLazySpriteTexture();
  // Loads the remembered file or frame unless it is loaded (or loading) already. A background
  // load that a later load or unload overtook is dropped when it arrives.
  void loadSpriteTexture(bool async) override;
  virtual void loadSpriteTexture(const std::string& file, bool async, bool premultipliedAlpha);
  // Back to the placeholder; the file is remembered for the next load.
  void unloadSpriteTexture() override;
  // suffix "|" loads fileName itself; otherwise file + suffix + fileName (btn.png -> btn_s.png).
  void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                  bool async) override;
  // suffix "|" loads the normal file; otherwise the file without the suffix.
  void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;
  [[nodiscard]] const std::string& getSpriteFileName() const { return spriteFileName_; }
  void setSpriteFileName(const std::string& file) { spriteFileName_ = file; }
  [[nodiscard]] bool isSpriteLoaded() const { return spriteLoaded_; }
  [[nodiscard]] bool isFromSpriteFrame() const { return fromSpriteFrame_; }

  // --- geometry -----------------------------------------------------------------------
  [[nodiscard]] eng::Size getContentScaleSize() override;
  [[nodiscard]] eng::Rect getContentRectInWorld() override;
  // (0, 0, content size).
  [[nodiscard]] eng::Rect getContentRectInNode() override;

  // Swaps in the disabled texture (disabled suffix or file) while disabled.
  void setEnabled(bool enabled, bool recursive = false) override;
  ZoBase* clone(bool withTouch, bool withChildren) override;
  [[nodiscard]] InstanceType getZoInstanceType() const override { return kSprite; }
  // Its parent may keep its quad like a plain sprite's while no protected node draws above it
  // (this kind only: one derived from it may draw more).
  [[nodiscard]] KeepableQuads getKeepableQuads() const override;

 protected:
  void applyGrayProgram(bool gray) override { setGrey(gray); }
  // For kinds that draw their image through another node.
  void setSpriteLoaded(bool loaded) { spriteLoaded_ = loaded; }
  // A file's image through the texture cache: packed into a shared atlas page like the
  // engine's sprites when small and premultiplied; straight alpha gets a texture of its own.
  // Invalid (logged by the cache) when the file cannot be loaded.
  [[nodiscard]] static eng::TextureRegion loadImage(const std::string& file,
                                                    bool premultipliedAlpha);

 private:
  // What a texture change keeps.
  struct Look {
    eng::Vec2 anchor;
    eng::Color3B color;
    std::uint8_t opacity;
    bool flipX, flipY;
  };
  [[nodiscard]] Look keepLook() const;
  void restoreLook(const Look& look);
  // Loads the file now, without premultiplying alpha when asked.
  void loadNow(const std::string& file, bool premultipliedAlpha);
  void loadFileWhenDifferent(const std::string& file, bool async);

  std::string spriteFileName_;
  std::string loadingFile_;  // whose background load is on its way; empty when none
  bool spriteLoaded_ = true;
  bool fromSpriteFrame_ = false;
};
