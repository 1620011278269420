#pragma once
// ParticleSystem: an emitter of particles configured by a particle-designer property
// list. It simulates; ParticleSystemQuad draws.
//
// Modes: gravity (particles fly off at an angle and speed, pulled by gravity and by
// radial and tangential acceleration) and radius (particles circle the emitter while
// their radius runs from the start to the end radius). Emission rate = maximum particles
// / lifespan. Randomness comes from the engine's generator (eng::random01), so a seeded
// run repeats. Storage is reserved for the maximum count once: a running system
// allocates nothing per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/base/value.h"
#include "eng/render/blend_func.h"
#include "eng/render/texture2d.h"
#include "eng/scene/node.h"

namespace eng {

class ParticleSystem : public Node {
 public:
  enum class Mode { kGravity, kRadius };
  // Where emitted particles live: in the world (they stay where they were emitted as the
  // emitter moves), relative to the emitter's parent, or in the emitter's own space.
  enum class PositionType { kFree, kRelative, kGrouped };
  static constexpr float kDurationInfinity = -1.0f;
  // More particles than this are refused (logged) and this many kept.
  static constexpr int kMaxParticles = 16384;
  static constexpr float kStartSizeEqualToEndSize = -1.0f;

  // The settings of an emitter, as the property list names them.
  struct Config {
    Mode mode = Mode::kGravity;
    int maxParticles = 0;
    float duration = kDurationInfinity;
    float angle = 0, angleVariance = 0;
    float life = 0, lifeVariance = 0;
    Vec2 positionVariance;
    Color4F startColor, startColorVariance, endColor, endColorVariance;
    float startSize = 0, startSizeVariance = 0;
    float endSize = kStartSizeEqualToEndSize, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    // Radius mode.
    float startRadius = 0, startRadiusVariance = 0, endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
  };

  ParticleSystem();
  ~ParticleSystem() override;
  using Node::init;
  // From a property list file; false (logged) when it is missing or has no particles.
  bool init(const std::string& plistFile);
  bool init(const Config& config, Texture2D* texture);

  [[nodiscard]] const Config& getConfig() const { return config_; }
  [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* texture);
  [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  void setPositionType(PositionType type) { positionType_ = type; }
  [[nodiscard]] PositionType getPositionType() const { return positionType_; }
  // Removes the system from its parent once it has stopped and its last particle died.
  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setDuration(float seconds) { config_.duration = seconds; }
  [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }

  // Starts emitting afresh: every live particle goes.
  void resetSystem();
  // Stops emitting; live particles finish their lives.
  void stopSystem();
  [[nodiscard]] bool isActive() const { return active_; }
  [[nodiscard]] std::size_t getParticleCount() const { return particles_.size(); }
  [[nodiscard]] int getTotalParticles() const { return config_.maxParticles; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 protected:
  struct Particle {
    Vec2 pos;       // relative to startPos
    Vec2 startPos;  // the emitter's place at emission, in the space of the position type
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 direction;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };
  [[nodiscard]] const std::vector<Particle>& getParticles() const { return particles_; }
  // A particle's centre in the emitter's own space, for drawing; worldToNode is the
  // emitter's getWorldToNodeTransform() (used by free particles).
  [[nodiscard]] Vec2 particlePosition(const Particle& particle,
                                      const AffineTransform& worldToNode) const;

 private:
  void emit();
  void step(Particle& particle, float dt) const;
  [[nodiscard]] Vec2 emitterPlace() const;
  void finish();

  Config config_;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_;
  PositionType positionType_ = PositionType::kFree;
  bool autoRemoveOnFinish_ = false;
  bool active_ = true;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace eng
