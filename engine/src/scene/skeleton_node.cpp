/*
 * Plays skeletal animations on a scene node. init builds a Skeleton and an AnimationState over the
 * same data; update then advances the state, poses the skeleton with it, and draw submits the
 * posed result. Animation events reach the node through two callbacks, one for the whole state and
 * one for single track entries, which pass them on to the listeners the user has set.
 */
#include "eng/scene/skeleton_node.h"

#include "eng/base/log.h"
#include "eng/render/renderer.h"
#include "eng/skeleton/skeleton_json.h"
#include "eng/skeleton/texture_atlas.h"

namespace eng {

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
  return createAutoreleased<SkeletonNode>(data);
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonFile,
                                           const std::string& atlasFile, float scale) {
  // The atlas is loaded first because the JSON reader is built on it. A failure in either file
  // comes back as null.
  SkeletonData* data = readSkeletonData(jsonFile, atlasFile, scale);
  return data != nullptr ? createWithData(data) : nullptr;
}

SkeletonData* SkeletonNode::readSkeletonData(const std::string& jsonFile,
                                             const std::string& atlasFile, float scale) {
  TextureAtlas* atlas = TextureAtlas::createWithFile(atlasFile);
  if (atlas == nullptr) return nullptr;
  SkeletonJson reader(atlas);
  reader.setScale(scale);
  return reader.readSkeletonDataFile(jsonFile);
}

SkeletonNode::SkeletonNode() = default;

SkeletonNode::~SkeletonNode() = default;

// The playing methods, update and draw dereference skeleton_ and state_ without a test, so they
// need an init that returned true.
bool SkeletonNode::init(SkeletonData* data) {
  if (data == nullptr) return false;
  skeleton_ = std::make_unique<Skeleton>(data);
  // Computes a first pose, so that drawing and bounds do not have to wait for an update.
  skeleton_->updateWorldTransform();
  state_ = std::make_unique<AnimationState>(AnimationStateData::create(data));
  state_->setListener(
      [this](TrackEntry& entry, AnimationEventType type, const SkeletonEvent* event,
             int loopCount) { onAnimationStateEvent(entry, type, event, loopCount); });
  return true;
}

// --- playing ----------------------------------------------------------------------------

TrackEntry* SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
  return state_->setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, std::string_view name, bool loop, float delay) {
  return state_->addAnimation(track, name, loop, delay);
}

bool SkeletonNode::setMix(std::string_view from, std::string_view to, float seconds) {
  return state_->getData().setMix(from, to, seconds);
}

bool SkeletonNode::setSkin(std::string_view name) {
  if (!skeleton_->setSkin(name)) return false;
  skeleton_->updateWorldTransform();
  return true;
}

// --- events -------------------------------------------------------------------------------

void SkeletonNode::setTrackListener(TrackEntry* entry, AnimationListener listener) {
  if (entry == nullptr) return;
  // Listeners are keyed by the entry's address, and a second call for the same entry replaces the
  // first listener.
  trackListeners_[entry] = std::move(listener);
  entry->setListener([this](TrackEntry& own, AnimationEventType type, const SkeletonEvent* event,
                            int loopCount) { onTrackEntryEvent(own, type, event, loopCount); });
}

void SkeletonNode::onAnimationStateEvent(TrackEntry& entry, AnimationEventType type,
                                         const SkeletonEvent* event, int loopCount) {
  if (listener_) listener_(entry, type, event, loopCount);
}

void SkeletonNode::onTrackEntryEvent(TrackEntry& entry, AnimationEventType type,
                                     const SkeletonEvent* event, int loopCount) {
  const auto found = trackListeners_.find(&entry);
  if (found == trackListeners_.end()) return;
  const AnimationListener listener = found->second;  // may replace itself while it runs
  // Dispose drops the stored listener before the call, while the copy above keeps it runnable.
  // Erasing after the call could remove a listener registered during it.
  if (type == AnimationEventType::Dispose) trackListeners_.erase(found);
  if (listener) listener(entry, type, event, loopCount);
}

// --- frame ----------------------------------------------------------------------------------

void SkeletonNode::update(float dt) {
  // The order matters: time moves on first, apply then writes the pose into the skeleton, and the
  // world transforms are derived from that pose last.
  state_->update(dt);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

// Scheduled on every entry, so a node that was cleaned up on removal plays again when added.
void SkeletonNode::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  (void)flags;
  if (renderer == nullptr) return;
  // Opacity goes from 0..255 to 0..1, so 51 becomes 0.2.
  const Color4F tint(getDisplayedColor(), static_cast<float>(getDisplayedOpacity()) / 255.0f);
  renderer_.submit(*renderer, *skeleton_, transform, getGlobalZOrder(), tint);
}

Rect SkeletonNode::getBoundingBox() const {
  // Uses the skeleton's own bounds rather than the content size, carried into the parent's space.
  return getNodeToParentTransform().apply(skeleton_->getBounds());
}

}  // namespace eng
