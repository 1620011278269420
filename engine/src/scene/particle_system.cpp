#include "eng/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eng/base/log.h"
#include "eng/base/random.h"
#include "eng/io/plist.h"
#include "scene/particle_file.h"

namespace eng {
namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// value + variance * a uniform number in [-1, 1).
float vary(float value, float variance) { return value + variance * randomMinus1To1(); }

Color4F varyColor(const Color4F& value, const Color4F& variance) {
  const auto channel = [](float v, float var) { return std::clamp(vary(v, var), 0.0f, 1.0f); };
  return {channel(value.r, variance.r), channel(value.g, variance.g), channel(value.b, variance.b),
          channel(value.a, variance.a)};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init(const std::string& plistFile) {
  const ValueMap dict = readPlistFile(plistFile);
  if (dict.empty()) return false;  // missing or malformed: logged by the reader
  const ParticleFile file = readParticleDict(dict, plistFile);
  if (file.config.maxParticles <= 0) {
    log("ParticleSystem", "%s: %s", "create", ("no particles in " + plistFile).c_str());
    return false;
  }
  return init(file.config, file.texture.get());
}

bool ParticleSystem::init(const Config& config, Texture2D* texture) {
  config_ = config;
  config_.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
  if (config.maxParticles > kMaxParticles) {
    log("ParticleSystem", "%s: %s", "create", "too many particles; keeping the maximum");
  }
  texture_ = texture;
  blend_ = config.blend;
  particles_.clear();
  particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
  emissionRate_ = config_.life > 0 ? static_cast<float>(config_.maxParticles) / config_.life : 0;
  resetSystem();
  return true;
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

// --- simulation ----------------------------------------------------------------------

Vec2 ParticleSystem::emitterPlace() const {
  switch (positionType_) {
    case PositionType::kFree:
      return convertToWorldSpace(Vec2::ZERO);
    case PositionType::kRelative:
      return getPosition();
    case PositionType::kGrouped:
      break;
  }
  return Vec2::ZERO;
}

void ParticleSystem::emit() {
  const Config& c = config_;
  Particle& p = particles_.emplace_back();
  p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
  const float life = std::max(p.timeToLive, 1e-6f);
  p.pos = {c.positionVariance.x * randomMinus1To1(), c.positionVariance.y * randomMinus1To1()};
  p.startPos = emitterPlace();
  p.color = varyColor(c.startColor, c.startColorVariance);
  const Color4F end = varyColor(c.endColor, c.endColorVariance);
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                  (end.b - p.color.b) / life, (end.a - p.color.a) / life};
  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  if (c.endSize != kStartSizeEqualToEndSize) {
    p.deltaSize = (std::max(0.0f, vary(c.endSize, c.endSizeVariance)) - p.size) / life;
  }
  p.rotation = vary(c.startSpin, c.startSpinVariance);
  p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;
  const float angle = radians(vary(c.angle, c.angleVariance));
  if (c.mode == Mode::kGravity) {
    const float speed = vary(c.speed, c.speedVariance);
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
  } else {
    p.radius = vary(c.startRadius, c.startRadiusVariance);
    p.deltaRadius = (vary(c.endRadius, c.endRadiusVariance) - p.radius) / life;
    p.angle = angle;
    p.degreesPerSecond = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
  }
}

void ParticleSystem::step(Particle& p, float dt) const {
  if (config_.mode == Mode::kGravity) {
    const float distance = p.pos.length();
    const Vec2 radial = distance > 0 ? p.pos / distance : Vec2::ZERO;
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 acceleration =
        radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    p.direction += acceleration * dt;
    p.pos += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    const float interval = 1.0f / emissionRate_;
    emitCounter_ += dt;
    while (particles_.size() < particles_.capacity() && emitCounter_ > interval) {
      emit();
      emitCounter_ -= interval;
    }
    if (particles_.size() >= particles_.capacity()) emitCounter_ = 0;
    elapsed_ += dt;
    if (config_.duration != kDurationInfinity && config_.duration < elapsed_) stopSystem();
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      step(p, dt);
      ++i;
    } else {
      p = particles_.back();  // order does not matter: particles are drawn unsorted
      particles_.pop_back();
    }
  }
  if (!active_ && particles_.empty() && autoRemoveOnFinish_) finish();
}

void ParticleSystem::finish() {
  unscheduleUpdate();
  // Kept alive until the end of the frame: this is still inside its own update.
  retain();
  autorelease();
  removeFromParent();
}

Vec2 ParticleSystem::particlePosition(const Particle& p, const AffineTransform& worldToNode) const {
  switch (positionType_) {
    case PositionType::kFree:
      return worldToNode.apply(p.startPos + p.pos);
    case PositionType::kRelative:
      return p.pos + p.startPos - getPosition();
    case PositionType::kGrouped:
      break;
  }
  return p.pos;
}

}  // namespace eng
