#pragma once
// The framework's instant actions for sequences — showing or hiding another
// node, setting z-order, enabled state or the user tag of the target, stopping
// a sound effect — and a delay of random length.

#include "eng/action/action_instant.h"
#include "eng/action/delay_time.h"

namespace eng {
class Node;
}

// Makes the stored node (not the target) visible.
class ZoActionShow : public eng::ActionInstant {
 public:
  // The node is not owned: it must outlive the action's run.
  static ZoActionShow* create(eng::Node* node);
  bool init(eng::Node* node);
  [[nodiscard]] ZoActionShow* clone() const override;
  void update(float t) override;

 private:
  eng::Node* node_ = nullptr;  // not owned
};

// Makes the stored node (not the target) invisible.
class ZoActionHide : public eng::ActionInstant {
 public:
  // The node is not owned: it must outlive the action's run.
  static ZoActionHide* create(eng::Node* node);
  bool init(eng::Node* node);
  [[nodiscard]] ZoActionHide* clone() const override;
  void update(float t) override;

 private:
  eng::Node* node_ = nullptr;  // not owned
};

// Gives the target node a local z-order.
class ZoActionSetZOrder : public eng::ActionInstant {
 public:
  static ZoActionSetZOrder* create(int z);
  bool init(int z);
  [[nodiscard]] ZoActionSetZOrder* clone() const override;
  void update(float t) override;

 private:
  int z_ = 0;
};

// setEnabled(enabled, recursive) on the target's framework part (nothing on a plain node).
class ZoActionSetEnabled : public eng::ActionInstant {
 public:
  static ZoActionSetEnabled* create(bool enabled, bool recursive);
  bool init(bool enabled, bool recursive);
  [[nodiscard]] ZoActionSetEnabled* clone() const override;
  void update(float t) override;

 private:
  bool enabled_ = true;
  bool recursive_ = false;
};

// setUserTag(tag) on the target's framework part.
class ZoActionSetUserTag : public eng::ActionInstant {
 public:
  static ZoActionSetUserTag* create(float tag);
  bool init(float tag);
  [[nodiscard]] ZoActionSetUserTag* clone() const override;
  void update(float t) override;

 private:
  float tag_ = -1.0f;
};

// Stops the sound effect with the id.
class ZoActionStopEffect : public eng::ActionInstant {
 public:
  static ZoActionStopEffect* create(unsigned effectId);
  bool init(unsigned effectId);
  [[nodiscard]] ZoActionStopEffect* clone() const override;
  void update(float t) override;

 private:
  unsigned effectId_ = 0;
};

// A delay in [min, max) to 0.0001 s, drawn again at every start.
class ZoActionDelayTimeRandom : public eng::DelayTime {
 public:
  static ZoActionDelayTimeRandom* create(float minDuration, float maxDuration);
  bool init(float minDuration, float maxDuration);
  [[nodiscard]] ZoActionDelayTimeRandom* clone() const override;
  [[nodiscard]] ZoActionDelayTimeRandom* reverse() const override { return clone(); }
  void startWithTarget(eng::ActionTarget* target) override;

 private:
  [[nodiscard]] float drawDuration() const;

  float minDuration_ = 0.0f;
  float maxDuration_ = 0.0f;
};
