#pragma once
// Timeline: the key frames of one animated property of one widget, in frame
// order. The widget is found by its animation action tag when the action
// timeline starts, and bound (retained) until it stops.
//
// Moving to a frame enters the key frame that covers it (the last at or
// before it) and applies the progress towards the next one; before the first
// key frame the widget shows the first frame's state. Playing forward enters, in order, every key
// frame passed since the last move, so no event or switch is skipped.

#include <string>
#include <vector>

#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/node.h"
#include "eng/timeline/frame.h"

namespace eng {

class ActionTimeline;

class Timeline : public Ref {
 public:
  static Timeline* create() { return createAutoreleased<Timeline>(); }
  bool init() { return true; }
  // A copy with cloned frames, unbound (auto-released).
  [[nodiscard]] Timeline* clone() const;

  // Inserts the frame (retained) after the frames of a lower or equal index.
  void addFrame(Frame* frame);
  void removeFrame(Frame* frame);
  [[nodiscard]] const std::vector<RefPtr<Frame>>& getFrames() const { return frames_; }

  // The animation action tag of the widget the timeline drives.
  [[nodiscard]] int getActionTag() const { return actionTag_; }
  void setActionTag(int tag) { actionTag_ = tag; }
  // The property's name as the layout file gives it ("Position", "Alpha", ...).
  [[nodiscard]] const std::string& getProperty() const { return property_; }
  void setProperty(const std::string& property) { property_ = property; }

  // The bound widget (retained), or null.
  [[nodiscard]] Node* getNode() const { return node_.get(); }
  void setNode(Node* node);
  [[nodiscard]] ActionTimeline* getActionTimeline() const { return actionTimeline_; }
  void setActionTimeline(ActionTimeline* owner) { actionTimeline_ = owner; }

  // Jumps to the frame: enters only the key frame that covers it.
  void gotoFrame(int frameIndex);
  // Plays forward to the frame; a frame before the last one moved to jumps.
  void stepToFrame(int frameIndex);

 private:
  // The last key frame at or before frameIndex, which must not lie before the first.
  [[nodiscard]] std::size_t coveringFrame(int frameIndex) const;
  void enter(std::size_t keyFrame, int frameIndex);
  void applyProgress(int frameIndex);
  void forgetPosition();

  std::vector<RefPtr<Frame>> frames_;
  int actionTag_ = 0;
  std::string property_;
  RefPtr<Node> node_;
  ActionTimeline* actionTimeline_ = nullptr;  // non-owning; the action owns its timelines
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t entered_ = kNone;  // the key frame entered last; none before the first
  int lastFrameIndex_ = -1;      // the frame moved to last; -1 before the first move
};

}  // namespace eng
