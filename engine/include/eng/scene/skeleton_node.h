#pragma once
// SkeletonNode: a node that shows one skeleton and plays its animations: it owns a Skeleton
// and an AnimationState over shared SkeletonData, advances and poses them every frame
// through the scheduler while it runs, and draws through the batched renderer. Skeleton
// space is the node's own space (the content size stays zero, so the anchor point moves
// nothing): the node's position, rotation and scale place the whole skeleton.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "eng/base/ref_ptr.h"
#include "eng/scene/node.h"
#include "eng/skeleton/animation_state.h"
#include "eng/skeleton/skeleton.h"
#include "eng/skeleton/skeleton_data.h"
#include "eng/skeleton/skeleton_renderer.h"

namespace eng {

class SkeletonNode : public Node {
 public:
  // Auto-released; null for null data.
  [[nodiscard]] static SkeletonNode* createWithData(SkeletonData* data);
  // Reads the atlas and the skeleton file for this node alone; null with a log line when
  // either cannot be read.
  [[nodiscard]] static SkeletonNode* createWithFile(const std::string& jsonFile,
                                                    const std::string& atlasFile, float scale = 1);
  // Reads skeleton data the way createWithFile does; null with one log line per failure.
  [[nodiscard]] static SkeletonData* readSkeletonData(const std::string& jsonFile,
                                                      const std::string& atlasFile,
                                                      float scale = 1);

  SkeletonNode();
  ~SkeletonNode() override;
  using Node::init;
  // data is retained; the skeleton starts in the setup pose, its world transform current.
  bool init(SkeletonData* data);

  [[nodiscard]] Skeleton& getSkeleton() const { return *skeleton_; }
  [[nodiscard]] AnimationState& getState() const { return *state_; }
  [[nodiscard]] SkeletonData& getSkeletonData() const { return skeleton_->getData(); }

  // --- playing (names unknown to the data give null with a log line) ---------------------
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  [[nodiscard]] TrackEntry* getCurrent(int track = 0) const { return state_->getCurrent(track); }
  void clearTrack(int track = 0) { state_->clearTrack(track); }
  void clearTracks() { state_->clearTracks(); }
  // Mix duration between two animations by name; false when either is missing.
  bool setMix(std::string_view from, std::string_view to, float seconds);
  // Multiplies the time of every track.
  void setTimeScale(float scale) { state_->setTimeScale(scale); }
  [[nodiscard]] float getTimeScale() const { return state_->getTimeScale(); }
  // Switches skin by name; false for an unknown name.
  bool setSkin(std::string_view name);

  // --- events ------------------------------------------------------------------------
  // Called for every event of every track (after the entry's own listener).
  void setAnimationListener(AnimationListener listener) { listener_ = std::move(listener); }
  // Called for the events of one entry only; dropped when the entry is disposed.
  void setTrackListener(TrackEntry* entry, AnimationListener listener);
  // The node's handling of the state's events: the animation listener.
  virtual void onAnimationStateEvent(TrackEntry& entry, AnimationEventType type,
                                     const SkeletonEvent* event, int loopCount);
  // The node's handling of one entry's events: that entry's track listener.
  virtual void onTrackEntryEvent(TrackEntry& entry, AnimationEventType type,
                                 const SkeletonEvent* event, int loopCount);

  // --- frame ---------------------------------------------------------------------------
  // Advances the state by dt, poses the skeleton and updates its world transform.
  void update(float dt) override;
  void onEnter() override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
  // The box around the shown attachments in the parent's space; a zero rectangle at the
  // node's position when nothing is shown.
  [[nodiscard]] Rect getBoundingBox() const override;
  // The same box in the node's own (skeleton) space.
  [[nodiscard]] Rect getSkeletonBounds() const { return skeleton_->getBounds(); }

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;  // after skeleton_: its entries go first
  SkeletonRenderer renderer_;
  AnimationListener listener_;
  std::map<const TrackEntry*, AnimationListener> trackListeners_;
};

}  // namespace eng
