// ZoSkeletonAnimation: creation, playing, events, hit geometry and cloning. Slots are in
// zo_skeleton_slots.cpp, bones and their bindings in zo_skeleton_bones.cpp.
#include "ui/zo_skeleton_animation.h"

#include <cmath>

#include "ui/zo_skeleton_data_cache.h"

// --- creation ---------------------------------------------------------------------------------

ZoSkeletonAnimation* ZoSkeletonAnimation::createWithData(ZoSkeletonData* data) {
  return eng::createAutoreleased<ZoSkeletonAnimation>(data);
}

ZoSkeletonAnimation* ZoSkeletonAnimation::createWithData(eng::SkeletonData* data) {
  auto* node = eng::createAutoreleased<ZoSkeletonAnimation>(data);
  // The flag starts out true, so a node on borrowed runtime data must clear it here. clone() reads
  // it to choose between reading the files again and sharing the present data.
  if (node != nullptr) node->ownsSkeletonData_ = false;
  return node;
}

ZoSkeletonAnimation* ZoSkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float /*scale*/) {
  return createWithData(ZoSkeletonDataCache::getInstance()->addSkeletonData(jsonFile, atlasFile));
}

ZoSkeletonAnimation* ZoSkeletonAnimation::createWithFile(const std::string& baseName, float scale) {
  // The scale is handed on only to be ignored by the two-file overload, so scale 2 gives the same
  // node as scale 1.
  return createWithFile(baseName + ".json", baseName + ".atlas", scale);
}

ZoSkeletonAnimation* ZoSkeletonAnimation::createWithOwnFiles(const std::string& jsonFile,
                                                             const std::string& atlasFile,
                                                             float scale) {
  eng::SkeletonData* data = readSkeletonData(jsonFile, atlasFile, scale);
  if (data == nullptr) return nullptr;
  // Calls createAutoreleased itself because createWithData would clear ownsSkeletonData_. The flag
  // has to stay true here for clone() to take its own-files branch.
  auto* node = eng::createAutoreleased<ZoSkeletonAnimation>(data);
  if (node != nullptr) {
    // clone() reads the data again from these two names, so they have to match the files this node
    // was built from.
    node->skeletonDataFile_ = jsonFile;
    node->atlasFile_ = atlasFile;
  }
  return node;
}

// Done in the constructor rather than in one of the init overloads, so every creation path gets
// it.
ZoSkeletonAnimation::ZoSkeletonAnimation() { enableCascading(); }

ZoSkeletonAnimation::~ZoSkeletonAnimation() = default;

bool ZoSkeletonAnimation::init(ZoSkeletonData* data) {
  if (data == nullptr || !init(data->getSkeletonData())) return false;
  // Set only after the runtime init has succeeded, so a failed init leaves both members as they
  // were. The reference keeps the shared data alive as long as this node holds it.
  skeletonData_ = data;
  ownsSkeletonData_ = false;
  return true;
}

void ZoSkeletonAnimation::enableCascading() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

// --- playing
// --------------------------------------------------------------------------------------

eng::TrackEntry* ZoSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
  return setAnimation(track, name, loop);
}

eng::TrackEntry* ZoSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track,
                                                   float delay) {
  // This class's addAnimation hides the engine's, so the base has to be named. The arguments are
  // reordered too, as the engine takes the track first.
  return eng::SkeletonNode::addAnimation(track, name, loop, delay);
}

void ZoSkeletonAnimation::pauseAnimation(eng::TrackEntry* entry) {
  if (entry != nullptr) entry->setTimeScale(0);
}

void ZoSkeletonAnimation::resumeAnimation(eng::TrackEntry* entry, float timeScale) {
  // The speed from before the pause is not remembered: an entry that ran at 2 goes on at 1 unless
  // the caller passes 2.
  if (entry != nullptr) entry->setTimeScale(timeScale);
}

void ZoSkeletonAnimation::seekAnimation(eng::TrackEntry* entry, float time) {
  if (entry != nullptr) entry->setTrackTime(time);
}

bool ZoSkeletonAnimation::isSkeletonAniCompleted(int track) const {
  const eng::TrackEntry* entry = getCurrent(track);
  return entry == nullptr || entry->isComplete();
}

bool ZoSkeletonAnimation::isAnimationLoop(int track) const {
  const eng::TrackEntry* entry = getCurrent(track);
  return entry != nullptr && entry->getLoop();
}

std::string ZoSkeletonAnimation::getPlayingAnimationName(int track) const {
  const eng::TrackEntry* entry = getCurrent(track);
  return entry != nullptr ? entry->getAnimation().getName() : std::string();
}

std::string ZoSkeletonAnimation::getAnimationName(int track) const {
  // Reads the names stored by onAnimationStateEvent, which writes only on Start. A track that has
  // since been stopped therefore still reports its last animation, while getPlayingAnimationName
  // gives "".
  const auto found = trackAnimationNames_.find(track);
  return found != trackAnimationNames_.end() ? found->second : std::string();
}

const eng::SkeletonAnimation* ZoSkeletonAnimation::getAnimation(const std::string& name) const {
  return getSkeletonData().findAnimation(name);
}

const eng::SkeletonEventData* ZoSkeletonAnimation::getEvent(const std::string& name) const {
  return getSkeletonData().findEvent(name);
}

float ZoSkeletonAnimation::getAnimationEventTime(const std::string& animation,
                                                 const std::string& event, const std::string* text,
                                                 int timeline) const {
  const eng::SkeletonAnimation* found = getAnimation(animation);
  if (found == nullptr) return -1;
  const auto& timelines = found->getTimelines();
  for (std::size_t i = 0; i < timelines.size(); ++i) {
    // The index counts timelines of every kind, not just those with events. If index 0 is a bone
    // timeline and index 1 holds the events, passing 0 finds nothing and passing 1 searches the
    // events.
    if (timeline != -1 && static_cast<int>(i) != timeline) continue;
    const auto* events = dynamic_cast<const eng::SkeletonEventTimeline*>(timelines[i].get());
    if (events == nullptr) continue;
    for (const eng::SkeletonEvent& key : events->getEvents()) {
      if (key.data == nullptr || key.data->name != event) continue;
      // The first match in timeline order wins, not the earliest time overall: a match at 2.0 in
      // timeline 0 is returned even if timeline 1 has one at 0.5. A key with the right name but
      // another text is passed over and the search goes on.
      if (text == nullptr || key.stringValue == *text) return key.time;
    }
  }
  return -1;
}

void ZoSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to,
                                          float duration) {
  setMix(from, to, duration);
}

void ZoSkeletonAnimation::setAnimationMix(const std::vector<std::string>& names, float duration) {
  for (const std::string& from : names) {
    for (const std::string& to : names) {
      // Both directions are set, so three different names make six calls. The names are compared,
      // not their positions, so a name listed twice is never paired with itself and only repeats
      // the same settings.
      if (from != to) setMix(from, to, duration);
    }
  }
}

// --- events
// ------------------------------------------------------------------------------------------

void ZoSkeletonAnimation::onAnimationStateEvent(eng::TrackEntry& entry,
                                                eng::AnimationEventType type,
                                                const eng::SkeletonEvent* event, int loopCount) {
  // The base handler runs first, so code called from inside it during a start still gets the
  // previous name from getAnimationName.
  eng::SkeletonNode::onAnimationStateEvent(entry, type, event, loopCount);
  if (type == eng::AnimationEventType::Start) {
    trackAnimationNames_[entry.getTrackIndex()] = entry.getAnimation().getName();
  }
}

// --- frame
// -----------------------------------------------------------------------------------------------

void ZoSkeletonAnimation::update(float dt) {
  // The skeleton has to advance before the bindings read its bones; otherwise bound nodes would
  // trail it by a frame.
  eng::SkeletonNode::update(dt);
  // Nothing reached from updateBinding may bind or remove nodes, since that would change the
  // vector while it is being walked.
  for (const BoneBinding& binding : boneBindings_) updateBinding(binding);
  updateFades(dt);
}

// --- hit geometry
// -----------------------------------------------------------------------------------------

eng::Size ZoSkeletonAnimation::getContentScaleSize() { return getBoundingBox().size; }

eng::Rect ZoSkeletonAnimation::getContentRectInWorld() {
  const eng::Rect box = getBoundingBox();
  // The box is already in the parent's space, so the parent's transform is the right one. This
  // node's own would apply its position and scale twice.
  return getParent() != nullptr ? getParent()->getNodeToWorldTransform().apply(box) : box;
}

eng::Rect ZoSkeletonAnimation::getContentRectInNode() {
  const eng::Rect box = getBoundingBox();
  // Absolute values keep the width and height positive on a mirrored node.
  const float scaleX = std::fabs(getScaleX());
  const float scaleY = std::fabs(getScaleY());
  // Avoids dividing by zero. getSlotAnchorPoint answers the resulting empty rectangle with the
  // centre.
  if (scaleX == 0 || scaleY == 0) return {};
  // With the box at x 120 and 80 wide, the node at x 100 and scale 2, this gives x (120 - 100) / 2
  // = 10 and width 40.
  return {(box.origin.x - getPositionX()) / scaleX, (box.origin.y - getPositionY()) / scaleY,
          box.size.width / scaleX, box.size.height / scaleY};
}

void ZoSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
  const eng::Vec2& anchor = getAnchorPoint();
  // A size of 100 x 40 with anchor (0.5, 0.5) gives a rectangle from (-50, -20). The anchor is
  // read only now, so call this again after changing it.
  setCustomizeTouchRect({-size.width * anchor.x, -size.height * anchor.y, size.width, size.height},
                        true);
}

// --- cloning
// -----------------------------------------------------------------------------------------------

ZoBase* ZoSkeletonAnimation::clone(bool withTouch, bool withChildren) {
  ZoSkeletonAnimation* copy = nullptr;
  // Shared data is tested first because it can be retained by the copy as well, with no file read
  // again.
  if (skeletonData_ != nullptr) {
    copy = createWithData(skeletonData_.get());
    if (copy != nullptr) {
      copy->skeletonDataFile_ = skeletonDataFile_;
      copy->atlasFile_ = atlasFile_;
    }
  } else if (ownsSkeletonData_) {
    copy = createWithOwnFiles(skeletonDataFile_, atlasFile_);
  } else {
    // The copy takes no reference to this data, so the data has to outlive both nodes.
    copy = createWithData(&getSkeletonData());
  }
  if (copy == nullptr) return nullptr;
  copyProperties(this, copy, withTouch);
  // Unlike in cloneWithSkeletonData, opacity and colour are copied here whatever withTouch says.
  copyLookTo(*copy);
  cloneSubNodes(this, copy, withTouch, withChildren);
  return copy;
}

ZoSkeletonAnimation* ZoSkeletonAnimation::cloneWithSkeletonData(bool withTouch,
                                                                bool /*withChildren*/) {
  // Goes straight to the runtime data even when this node has a ZoSkeletonData, so
  // getZoSkeletonData() is null on the copy and nothing in it retains the data.
  ZoSkeletonAnimation* copy = createWithData(&getSkeletonData());
  if (copy == nullptr) return nullptr;
  copy->skeletonDataFile_ = skeletonDataFile_;
  copy->atlasFile_ = atlasFile_;
  if (withTouch) {
    copyProperties(this, copy, true);
    copyLookTo(*copy);
  }
  return copy;
}

void ZoSkeletonAnimation::copyLookTo(ZoSkeletonAnimation& copy) {
  copy.setOpacity(getOpacity());
  copy.setColor(getColor());
}
