#pragma once
// ZoLayer: the engine's layer with the framework's touch behaviour — a
// container whose touch area is the union of its framework children (its own
// rectangle when it has none), with optional rectangular clipping of what it
// draws. Opacity and colour cascade to children.

#include "eng/render/custom_command.h"
#include "eng/scene/layer.h"
#include "ui/zo_protected_kind.h"

class ZoLayer : public ZoProtectedKind<eng::Layer> {
 public:
  // Sized to the design space; null when it cannot be made.
  static ZoLayer* create() { return eng::createAutoreleased<ZoLayer>(); }
  ZoLayer();

  // Widens the starting edges of the union of the children; the base leaves them.
  virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY);
  // Shows (hides) the layer and loads (unloads) every framework child's texture.
  void loadSpriteTexture(bool async) override;
  void unloadSpriteTexture() override;
  // Passed on to every framework child: pressing the layer swaps its children's textures.
  void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& fileName,
                                  bool async) override;
  void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;

  // --- geometry ------------------------------------------------------------------------
  // The size of the scene rectangle of the framework children.
  [[nodiscard]] eng::Size getContentScaleSize() override;
  // The union of the framework children's scene rectangles (invisible ones too); the
  // layer's own rectangle when it has none.
  [[nodiscard]] eng::Rect getContentRectInWorld() override;
  // The same in the layer's space: what a touch must hit.
  [[nodiscard]] eng::Rect getContentRectInNode() override;
  // (0, 0, content size) in the layer's space, and in the scene.
  [[nodiscard]] virtual eng::Rect getSelfRectInNode();
  [[nodiscard]] virtual eng::Rect getSelfRectInWorld();

  // --- clipping --------------------------------------------------------------------------
  // Clips drawing to rect, given in the layer's space (or its parent's); switches clipping on.
  void setClipArea(const eng::Rect& rect, bool inParent);
  void setClipEnabled(bool enabled) { clipEnabled_ = enabled; }
  [[nodiscard]] bool isClipAreaEnabled() const { return clipEnabled_; }
  [[nodiscard]] const eng::Rect& getClipArea() const { return clipArea_; }
  // The last scissor rectangle applied, in framebuffer pixels.
  [[nodiscard]] const eng::Rect& getScissorRect() const { return scissorRect_; }
  void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
             std::uint32_t parentFlags) override;

  ZoBase* clone(bool withTouch, bool withChildren) override;
  [[nodiscard]] InstanceType getZoInstanceType() const override { return kLayer; }

 private:
  [[nodiscard]] eng::Rect clipAreaInWorld() const;

  bool clipEnabled_ = false;
  eng::Rect clipArea_;
  bool clipAreaInParent_ = false;
  eng::Rect scissorRect_;
  eng::Rect clipWorld_;                    // clipArea_ in the scene, for this frame's scissor
  eng::Renderer* clipRenderer_ = nullptr;  // the renderer of this frame's visit; not owned
  eng::CustomCommand beforeClip_;
  eng::CustomCommand afterClip_;
};
