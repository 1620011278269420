#pragma once
// ZoSkeletonAnimation: a touchable skeleton-animated node: the engine's SkeletonNode with
// ZoBase mixed in. On top of the runtime it plays and stops animations by name, remembers
// which animation last started on each track, shows arbitrary pictures in slots, fades
// single slots, moves other nodes along with bones, and hit-tests touches on the skeleton's
// bounds. Opacity and colour cascade to children. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/scene/skeleton_node.h"
#include "ui/zo_node_kind.h"
#include "ui/zo_skeleton_data.h"
#include "ui/zo_slot_texture.h"

namespace eng {
class Texture2D;
}

// Where a slot's attachment sits, in the node's own space.
struct ZoSlotInfo {
  eng::Vec2 position;  // the attachment's centre (the bone's origin without attachment)
  float rotation = 0;  // degrees, clockwise like node rotations
  eng::Vec2 scale{1, 1};
  eng::Size size;  // the attachment's width and height as set up, before scaling
};

class ZoSkeletonAnimation : public ZoNodeKind<eng::SkeletonNode> {
 public:
  // --- creation (auto-released; null when the data cannot be had) ---------------------------
  // Shares data (retained).
  [[nodiscard]] static ZoSkeletonAnimation* createWithData(ZoSkeletonData* data);
  // On runtime data directly, retaining no ZoSkeletonData.
  [[nodiscard]] static ZoSkeletonAnimation* createWithData(eng::SkeletonData* data);
  // Through ZoSkeletonDataCache; the scale is not used (cached data has one scale).
  [[nodiscard]] static ZoSkeletonAnimation* createWithFile(const std::string& jsonFile,
                                                           const std::string& atlasFile,
                                                           float scale = 1);
  // baseName + ".json" and baseName + ".atlas".
  [[nodiscard]] static ZoSkeletonAnimation* createWithFile(const std::string& baseName,
                                                           float scale = 1);
  // Reads both files for this node alone and remembers their names.
  [[nodiscard]] static ZoSkeletonAnimation* createWithOwnFiles(const std::string& jsonFile,
                                                               const std::string& atlasFile,
                                                               float scale = 1);

  ZoSkeletonAnimation();
  ~ZoSkeletonAnimation() override;
  using eng::SkeletonNode::init;
  bool init(ZoSkeletonData* data);

  [[nodiscard]] InstanceType getZoInstanceType() const override { return kSkeleton; }
  [[nodiscard]] bool isOwnsSkeletonData() const { return ownsSkeletonData_; }
  [[nodiscard]] ZoSkeletonData* getZoSkeletonData() const { return skeletonData_.get(); }
  [[nodiscard]] const std::string& getSkeletonDataFile() const { return skeletonDataFile_; }
  void setSkeletonDataFile(const std::string& file) { skeletonDataFile_ = file; }
  [[nodiscard]] const std::string& getAtlasFile() const { return atlasFile_; }
  void setAtlasFile(const std::string& file) { atlasFile_ = file; }

  // --- playing ---------------------------------------------------------------------------------
  // Replaces what plays on the track.
  eng::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
  // Queues the animation on the track after delay (see AnimationState::addAnimation).
  eng::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
  void stopAnimation(int track = 0) { clearTrack(track); }
  void stopAllAnimation() { clearTracks(); }
  void pauseAllAnimation() { setTimeScale(0); }
  void resumeAllAnimation(float timeScale = 1) { setTimeScale(timeScale); }
  void pauseAnimation(eng::TrackEntry* entry);
  void resumeAnimation(eng::TrackEntry* entry, float timeScale = 1);
  void seekAnimation(eng::TrackEntry* entry, float time);
  // True when the track plays nothing or its time has reached the animation's end.
  [[nodiscard]] bool isSkeletonAniCompleted(int track = 0) const;
  // The current entry's loop flag; false for an empty or unknown track.
  [[nodiscard]] bool isAnimationLoop(int track = 0) const;
  // The animation playing on the track now, or "".
  [[nodiscard]] std::string getPlayingAnimationName(int track = 0) const;
  // The animation that last started on the track, or "".
  [[nodiscard]] std::string getAnimationName(int track = 0) const;
  [[nodiscard]] const eng::SkeletonAnimation* getAnimation(const std::string& name) const;
  [[nodiscard]] const eng::SkeletonEventData* getEvent(const std::string& name) const;
  // Time of the first key of the named event (with that string value when text is set) in
  // the animation's event timelines; timeline -1 searches all, otherwise only the timeline
  // at that index. -1 when the animation is missing or nothing matches.
  [[nodiscard]] float getAnimationEventTime(const std::string& animation, const std::string& event,
                                            const std::string* text = nullptr,
                                            int timeline = -1) const;
  void setAnimationMix(const std::string& from, const std::string& to, float duration);
  // The duration for every ordered pair of different names.
  void setAnimationMix(const std::vector<std::string>& names, float duration);

  // --- slots -------------------------------------------------------------------------------------
  // Shows an image file (or a texture registered under that name for atlas pages) in the
  // slot, in place of its own attachment; nothing for a missing slot or image.
  void setSlotTexture(const std::string& slotName, const std::string& file,
                      const std::string& format = "RGBA8888");
  void setSlotTexture(const std::string& slotName, eng::Texture2D* texture);
  // Drops the picture set by setSlotTexture; the slot then shows nothing.
  void clearSlotTexture(const std::string& slotName);
  // Pictures this node made for its slots.
  [[nodiscard]] std::size_t getSlotTextureCount() const { return slotTextures_.size(); }
  void setSlotOpacity(const std::string& slotName, std::uint8_t opacity);
  // 0 for a missing slot.
  [[nodiscard]] std::uint8_t getSlotOpacity(const std::string& slotName);
  // Fades the slot's alpha to opacity / 255 over duration seconds of frames.
  void slotFadeTo(const std::string& slotName, float duration, std::uint8_t opacity);
  void slotFadeIn(const std::string& slotName, float duration) {
    slotFadeTo(slotName, duration, 255);
  }
  void slotFadeOut(const std::string& slotName, float duration) {
    slotFadeTo(slotName, duration, 0);
  }
  void stopSlotFadeTo(const std::string& slotName);
  void clearSlotFadeTo() { slotFades_.clear(); }
  [[nodiscard]] bool isSlotFading(const std::string& slotName);

  // --- bones -------------------------------------------------------------------------------------
  // Every frame, places node (retained while bound) at the bone plus offset, in its parent's
  // space; with followRotation also turns it with the bone (plus rotationOffset), with
  // followScale scales it with the bone (times scaleFactor). Rebinding a node replaces its
  // binding; nothing for a missing bone.
  void bindNodeToBone(eng::Node* node, const std::string& boneName,
                      const eng::Vec2& offset = eng::Vec2::ZERO, bool followRotation = false,
                      float rotationOffset = 0, bool followScale = false, float scaleFactor = 1);
  void removeBindNode(eng::Node* node);

  // --- geometry (node space unless "World"; the origin for a missing slot or bone) ----------
  [[nodiscard]] eng::Vec2 getBonePosition(const std::string& boneName);
  [[nodiscard]] eng::Vec2 getBonePosition(const eng::Bone& bone) const;
  [[nodiscard]] eng::Vec2 getBoneWorldPosition(const std::string& boneName);
  [[nodiscard]] eng::Vec2 getBoneWorldPosition(const eng::Bone& bone) const;
  [[nodiscard]] eng::Vec2 getSlotPosition(const std::string& slotName);
  [[nodiscard]] eng::Vec2 getSlotPosition(const eng::Slot& slot) const;
  [[nodiscard]] eng::Vec2 getSlotWorldPosition(const std::string& slotName);
  [[nodiscard]] eng::Vec2 getSlotWorldPosition(const eng::Slot& slot) const;
  // The slot's position as a share of the content rectangle ((0.5, 0.5) for an empty one).
  [[nodiscard]] eng::Vec2 getSlotAnchorPoint(const std::string& slotName);
  [[nodiscard]] eng::Vec2 getSlotAnchorPoint(const eng::Slot& slot);
  [[nodiscard]] std::optional<ZoSlotInfo> getSlotInfo(const std::string& slotName);
  [[nodiscard]] ZoSlotInfo getSlotInfo(const eng::Slot& slot) const;
  // Custom touch rectangle of that size around the anchor point, in node space.
  void setTouchAbleSize(const eng::Size& size);

  // --- ZoBase and node overrides ---------------------------------------------------------------
  // Records the animation of every start under its track (getAnimationName).
  void onAnimationStateEvent(eng::TrackEntry& entry, eng::AnimationEventType type,
                             const eng::SkeletonEvent* event, int loopCount) override;
  // A skeleton has no texture of its own to load or swap.
  void loadSpriteTexture(bool /*async*/) override {}
  void unloadSpriteTexture() override {}
  void loadSpriteTextureAddSuffix(const std::string& /*suffix*/, const std::string& /*fileName*/,
                                  bool /*async*/) override {}
  void loadSpriteTextureRemoveSuffix(const std::string& /*suffix*/, bool /*async*/) override {}
  // The size of the bounding box.
  [[nodiscard]] eng::Size getContentScaleSize() override;
  // The bounding box in scene coordinates.
  [[nodiscard]] eng::Rect getContentRectInWorld() override;
  // The bounding box without the node's position and scale.
  [[nodiscard]] eng::Rect getContentRectInNode() override;
  // From the shared data (with both file names), else from the own files, else on the
  // present skeleton's data; then touch settings, opacity, colour and framework children.
  ZoBase* clone(bool withTouch, bool withChildren) override;
  // On the present skeleton's data with both file names; withTouch also copies the touch
  // settings, opacity and colour.
  ZoSkeletonAnimation* cloneWithSkeletonData(bool withTouch, bool withChildren);
  void update(float dt) override;

 private:
  struct BoneBinding {
    eng::RefPtr<eng::Node> node;
    eng::Bone* bone;  // not owned: the skeleton's
    eng::Vec2 offset;
    bool followRotation;
    float rotationOffset;
    bool followScale;
    float scaleFactor;
  };
  struct SlotFade {
    eng::Slot* slot;  // not owned: the skeleton's
    float speed;      // alpha per second, signed
    float target;     // alpha 0..1
  };

  void enableCascading();
  void copyLookTo(ZoSkeletonAnimation& copy);
  void updateBinding(const BoneBinding& binding);
  void updateFades(float dt);
  void disposeSlotTexture(eng::Slot& slot);
  [[nodiscard]] bool showsMadePicture(const eng::Slot& slot) const;

  bool ownsSkeletonData_ = true;
  eng::RefPtr<ZoSkeletonData> skeletonData_;
  std::vector<std::unique_ptr<ZoSlotTexture>> slotTextures_;  // pictures shown in slots
  std::vector<BoneBinding> boneBindings_;
  std::vector<SlotFade> slotFades_;
  std::map<int, std::string> trackAnimationNames_;
  std::string skeletonDataFile_;
  std::string atlasFile_;
};
