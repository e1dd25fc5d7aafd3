#pragma once
// A point-emitter particle system, simulated in its per-frame update (headless: the
// particles' states are what a renderer draws, each a `size`-wide square of the texture
// centred on `position`, in the system's own space, tinted by `color`).
//
// Each frame: the emitter adds emissionRate x dt particles (fractions carry over) while
// it is active and below totalParticles; each new particle starts at the node's origin
// plus sourcePosition plus a random offset within +-posVar, with a life of
// life +- lifeVar seconds, a speed of speed +- speedVar along angle +- angleVar degrees
// (0 points right, 90 up), a size and colour from start +- variance, moving towards the
// end size and colour over its life. Velocity gains gravity x dt each frame. Randomness
// comes from the system's own generator (setRandomSeed), so a system repeats exactly
// under the same frames and does not disturb the game's random sequence.

#include <random>
#include <vector>

#include "engine/Node.h"
#include "engine/sprites/Texture2D.h"

namespace engine {

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Particle {
  Vec2 position;
  Vec2 velocity;
  Color4F color;
  Color4F deltaColor;  // per second
  float size = 0;
  float deltaSize = 0;  // per second
  float timeToLive = 0;
};

class ParticleSystem : public Node {
 public:
  // A duration that never ends.
  static constexpr float kDurationInfinity = -1;
  // An end size meaning "the start size".
  static constexpr float kStartSizeEqualToEndSize = -1;

  static ParticleSystem* create(int totalParticles);
  bool initWithTotalParticles(int totalParticles);
  void onEnter() override;
  void update(float dt) override;

  // ---- emission ----
  int getTotalParticles() const { return total_; }
  void setTotalParticles(int total);
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float rate) { emissionRate_ = rate < 0 ? 0 : rate; }
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  const Vec2& getSourcePosition() const { return source_; }
  void setSourcePosition(const Vec2& position) { source_ = position; }
  const Vec2& getPosVar() const { return posVar_; }
  void setPosVar(const Vec2& variance) { posVar_ = variance; }

  // ---- each particle ----
  float getLife() const { return life_; }
  void setLife(float life) { life_ = life; }
  float getLifeVar() const { return lifeVar_; }
  void setLifeVar(float variance) { lifeVar_ = variance; }
  const Vec2& getGravity() const { return gravity_; }
  void setGravity(const Vec2& gravity) { gravity_ = gravity; }
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  float getSpeedVar() const { return speedVar_; }
  void setSpeedVar(float variance) { speedVar_ = variance; }
  float getAngle() const { return angle_; }
  void setAngle(float degrees) { angle_ = degrees; }
  float getAngleVar() const { return angleVar_; }
  void setAngleVar(float degrees) { angleVar_ = degrees; }
  float getStartSize() const { return startSize_; }
  void setStartSize(float size) { startSize_ = size; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setStartSizeVar(float variance) { startSizeVar_ = variance; }
  float getEndSize() const { return endSize_; }
  void setEndSize(float size) { endSize_ = size; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setEndSizeVar(float variance) { endSizeVar_ = variance; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColor(const Color4F& color) { startColor_ = color; }
  const Color4F& getStartColorVar() const { return startColorVar_; }
  void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColor(const Color4F& color) { endColor_ = color; }
  const Color4F& getEndColorVar() const { return endColorVar_; }
  void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }

  Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* texture) { texture_ = texture; }

  // ---- state ----
  class ParticleView;
  // The living particles, oldest first, as they are now.
  ParticleView getParticles() const;
  size_t getParticleCount() const { return count_; }
  bool isActive() const { return active_; }
  // Stops emitting; living particles go on until they die.
  void stopSystem() { active_ = false; }
  // Drops every particle and starts emitting again.
  void resetSystem();
  void setRandomSeed(uint32_t seed) { random_.seed(seed); }
  // Steps four particles at a time where the processor can (the default), or one at a
  // time; both give the same floats.
  void setWideSteps(bool wide) { wideSteps_ = wide; }

 private:
  // Each quantity of the particles is a run of `capacity_` floats in `store_`, so the
  // per-frame step goes over a few plain arrays at four particles a time.
  enum Channel {
    kPosX,
    kPosY,
    kVelX,
    kVelY,
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kDeltaRed,
    kDeltaGreen,
    kDeltaBlue,
    kDeltaAlpha,
    kSize,
    kDeltaSize,
    kTimeToLive,
    kChannels
  };
  float* channel(Channel c) { return store_.data() + static_cast<size_t>(c) * capacity_; }
  const float* channel(Channel c) const { return store_.data() + static_cast<size_t>(c) * capacity_; }

  // A colour channel or the size, with its change per second; a colour stays in [0, 1], a
  // size at 0 or more.
  struct Blend {
    Channel value, delta;
    bool clamped;
  };
  static constexpr size_t kBlendCount = 5;
  static const Blend kBlends[kBlendCount];

  float randomMinus1To1();
  void emitParticle();
  void append(const Particle& p);
  bool advanceAll(float dt);
  template <class Steps>
  bool advanceWith(float dt);
  void dropDead();
  // Adds (sign 1) or takes away (-1) particle i in the counts of particles whose colour
  // channels and size a step can change. A -0 that a step has since made +0 is not taken
  // away at its death: a count can stay too high (and its channel stepped for nothing)
  // until the system empties, never too low.
  void countChanges(size_t i, int sign);
  void recountChanges();

  int total_ = 0;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float duration_ = kDurationInfinity;
  float elapsed_ = 0;
  bool active_ = true;
  Vec2 source_, posVar_;
  float life_ = 1, lifeVar_ = 0;
  Vec2 gravity_;
  float speed_ = 0, speedVar_ = 0;
  float angle_ = 90, angleVar_ = 0;
  float startSize_ = 1, startSizeVar_ = 0;
  float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
  Color4F startColor_, startColorVar_{0, 0, 0, 0};
  Color4F endColor_, endColorVar_{0, 0, 0, 0};
  RefPtr<Texture2D> texture_;
  std::vector<float> store_;
  size_t capacity_ = 0;
  size_t count_ = 0;
  bool wideSteps_ = true;
  int changing_[kBlendCount] = {};  // per blend, the particles whose value a step can change
  std::mt19937 random_{20241};
};

// Read-only access to a system's particles by index, and iteration in their order.
class ParticleSystem::ParticleView {
 public:
  class Iterator {
   public:
    Iterator(const ParticleSystem* system, size_t index) : system_(system), index_(index) {}
    Particle operator*() const { return ParticleView(*system_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return index_ != o.index_; }
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

   private:
    const ParticleSystem* system_;
    size_t index_;
  };

  explicit ParticleView(const ParticleSystem& system) : system_(&system) {}
  size_t size() const { return system_->count_; }
  bool empty() const { return system_->count_ == 0; }
  Vec2 position(size_t i) const { return {at(kPosX, i), at(kPosY, i)}; }
  Color4F color(size_t i) const { return {at(kRed, i), at(kGreen, i), at(kBlue, i), at(kAlpha, i)}; }
  float sizeOf(size_t i) const { return at(kSize, i); }
  Particle operator[](size_t i) const;
  Iterator begin() const { return {system_, 0}; }
  Iterator end() const { return {system_, size()}; }

 private:
  float at(Channel c, size_t i) const { return system_->channel(c)[i]; }
  const ParticleSystem* system_;
};

inline ParticleSystem::ParticleView ParticleSystem::getParticles() const { return ParticleView(*this); }

inline Particle ParticleSystem::ParticleView::operator[](size_t i) const {
  Particle p;
  p.position = position(i);
  p.velocity = {at(kVelX, i), at(kVelY, i)};
  p.color = color(i);
  p.deltaColor = {at(kDeltaRed, i), at(kDeltaGreen, i), at(kDeltaBlue, i), at(kDeltaAlpha, i)};
  p.size = sizeOf(i);
  p.deltaSize = at(kDeltaSize, i);
  p.timeToLive = at(kTimeToLive, i);
  return p;
}

// Snow falling over the whole width from the top edge: place it at the top centre of
// the screen. Preset: endless; particles spread over +-(width / 2) horizontally, fall
// (angle -90 +- 5 degrees) at speed 5 +- 1 under gravity (0, -1), live 45 +- 15 s, are
// 10 +- 5 wide, white, fading to transparent; 10 emitted a second; no texture.
class ParticleSnow : public ParticleSystem {
 public:
  static ParticleSnow* create();
  static ParticleSnow* createWithTotalParticles(int totalParticles);
  bool initWithSnowPreset(int totalParticles);
};

}  // namespace engine
