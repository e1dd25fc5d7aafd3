#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr int kMaxParticles = 100000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
  auto* system = new ParticleSystem();
  if (!system->initWithTotalParticles(totalParticles)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
  setTotalParticles(totalParticles);
  setAnchorPoint({0, 0});
  scheduleUpdate();
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again, in case a cleanup removed it
}

void ParticleSystem::setTotalParticles(int total) {
  total_ = std::clamp(total, 0, kMaxParticles);
  if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(static_cast<size_t>(total_));
  particles_.reserve(static_cast<size_t>(total_));
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

float ParticleSystem::randomMinus1To1() {
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

void ParticleSystem::emitParticle() {
  Particle p;
  p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
  p.position = source_ + Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
  const float angle = (angle_ + angleVar_ * randomMinus1To1()) * kDegToRad;
  const float speed = speed_ + speedVar_ * randomMinus1To1();
  p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
  auto pick = [this](const Color4F& c, const Color4F& v) {
    const float r = c.r + v.r * randomMinus1To1();
    const float g = c.g + v.g * randomMinus1To1();
    const float b = c.b + v.b * randomMinus1To1();
    const float a = c.a + v.a * randomMinus1To1();
    return Color4F(clamp01(r), clamp01(g), clamp01(b), clamp01(a));
  };
  p.color = pick(startColor_, startColorVar_);
  const Color4F end = pick(endColor_, endColorVar_);
  p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
  const float endSize = endSize_ == kStartSizeEqualToEndSize
                            ? p.size
                            : std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
  if (p.timeToLive > 0) {
    const float inv = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.deltaSize = (endSize - p.size) * inv;
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  p.velocity += gravity_ * dt;
  p.position += p.velocity * dt;
  p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
             clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
}

void ParticleSystem::update(float dt) {
  if (dt < 0) return;
  if (active_ && emissionRate_ > 0) {
    emitCounter_ += dt * emissionRate_;
    while (emitCounter_ >= 1 && particles_.size() < static_cast<size_t>(total_)) {
      emitParticle();
      emitCounter_ -= 1;
    }
    if (particles_.size() >= static_cast<size_t>(total_)) emitCounter_ = std::min(emitCounter_, 1.0f);
    elapsed_ += dt;
    if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
  }
  // One pass: the living move on and close up over the dead, in their order.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) continue;
    advance(p, dt);
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
}

ParticleSnow* ParticleSnow::create() { return createWithTotalParticles(700); }

ParticleSnow* ParticleSnow::createWithTotalParticles(int totalParticles) {
  auto* snow = new ParticleSnow();
  if (!snow->initWithSnowPreset(totalParticles)) {
    delete snow;
    return nullptr;
  }
  snow->autorelease();
  return snow;
}

bool ParticleSnow::initWithSnowPreset(int totalParticles) {
  if (!initWithTotalParticles(totalParticles)) return false;
  const Size win = Director::getInstance().getWinSize();
  setDuration(kDurationInfinity);
  setGravity({0, -1});
  setSpeed(5);
  setSpeedVar(1);
  setAngle(-90);
  setAngleVar(5);
  setPosVar({win.width / 2, 0});
  setLife(45);
  setLifeVar(15);
  setStartSize(10);
  setStartSizeVar(5);
  setEndSize(kStartSizeEqualToEndSize);
  setEmissionRate(10);
  setStartColor({1, 1, 1, 1});
  setStartColorVar({0, 0, 0, 0});
  setEndColor({1, 1, 1, 0});
  setEndColorVar({0, 0, 0, 0});
  return true;
}

}  // namespace engine
