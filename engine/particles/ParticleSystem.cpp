#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Director.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  count_ = std::min(count_, static_cast<size_t>(total_));
  const size_t capacity = (static_cast<size_t>(total_) + 3) / 4 * 4;
  if (capacity == capacity_) return;
  std::vector<float> store(capacity * kChannels);
  for (int c = 0; c < kChannels; ++c) {
    std::copy_n(channel(static_cast<Channel>(c)), count_, store.data() + static_cast<size_t>(c) * capacity);
  }
  store_.swap(store);
  capacity_ = capacity;
}

void ParticleSystem::resetSystem() {
  count_ = 0;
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
  append(p);
}

void ParticleSystem::append(const Particle& p) {
  const size_t i = count_++;
  const float values[kChannels] = {p.position.x,   p.position.y,   p.velocity.x,   p.velocity.y,
                                   p.color.r,      p.color.g,      p.color.b,      p.color.a,
                                   p.deltaColor.r, p.deltaColor.g, p.deltaColor.b, p.deltaColor.a,
                                   p.size,         p.deltaSize,    p.timeToLive};
  for (int c = 0; c < kChannels; ++c) channel(static_cast<Channel>(c))[i] = values[c];
}

namespace {

// The arrays of one step, and the step of a single particle: its life runs down, it
// gains gravity, moves, and its colour and size move towards their ends.
struct Lanes {
  float *x, *y, *vx, *vy, *r, *g, *b, *a, *size, *life;
  const float *dr, *dg, *db, *da, *dsize;
};

bool stepOne(const Lanes& l, size_t i, float dt, float gx, float gy) {
  l.life[i] -= dt;
  l.vx[i] += gx;
  l.vy[i] += gy;
  l.x[i] += l.vx[i] * dt;
  l.y[i] += l.vy[i] * dt;
  l.r[i] = clamp01(l.r[i] + l.dr[i] * dt);
  l.g[i] = clamp01(l.g[i] + l.dg[i] * dt);
  l.b[i] = clamp01(l.b[i] + l.db[i] * dt);
  l.a[i] = clamp01(l.a[i] + l.da[i] * dt);
  l.size[i] = std::max(0.0f, l.size[i] + l.dsize[i] * dt);
  return l.life[i] <= 0;
}

#if defined(__SSE2__)
// Four particles at once, with the same operations in the same order as stepOne, so each
// result is the same float. The operand order of min and max keeps std::clamp's and
// std::max's answers for NaN and -0 as well: _mm_max_ps(p, q) is p > q ? p : q.
size_t stepFours(const Lanes& l, size_t count, float dt, float gx, float gy, bool& died) {
  const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 pullX = _mm_set1_ps(gx), pullY = _mm_set1_ps(gy);
  __m128 dead = zero;
  auto toward = [&](float* value, const float* delta, size_t i) {
    const __m128 v = _mm_add_ps(_mm_loadu_ps(value + i), _mm_mul_ps(_mm_loadu_ps(delta + i), step));
    _mm_storeu_ps(value + i, _mm_min_ps(one, _mm_max_ps(zero, v)));
  };
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 life = _mm_sub_ps(_mm_loadu_ps(l.life + i), step);
    _mm_storeu_ps(l.life + i, life);
    dead = _mm_or_ps(dead, _mm_cmple_ps(life, zero));
    const __m128 vx = _mm_add_ps(_mm_loadu_ps(l.vx + i), pullX);
    const __m128 vy = _mm_add_ps(_mm_loadu_ps(l.vy + i), pullY);
    _mm_storeu_ps(l.vx + i, vx);
    _mm_storeu_ps(l.vy + i, vy);
    _mm_storeu_ps(l.x + i, _mm_add_ps(_mm_loadu_ps(l.x + i), _mm_mul_ps(vx, step)));
    _mm_storeu_ps(l.y + i, _mm_add_ps(_mm_loadu_ps(l.y + i), _mm_mul_ps(vy, step)));
    toward(l.r, l.dr, i);
    toward(l.g, l.dg, i);
    toward(l.b, l.db, i);
    toward(l.a, l.da, i);
    const __m128 size = _mm_add_ps(_mm_loadu_ps(l.size + i), _mm_mul_ps(_mm_loadu_ps(l.dsize + i), step));
    _mm_storeu_ps(l.size + i, _mm_max_ps(size, zero));
  }
  died = _mm_movemask_ps(dead) != 0;
  return i;
}
#endif

}  // namespace

// Every particle takes its step, the dead ones too (they are dropped right after, so what
// they hold no longer matters). Says whether any died.
bool ParticleSystem::advanceAll(float dt) {
  const Vec2 pull = gravity_ * dt;
  const Lanes l{channel(kPosX),      channel(kPosY),       channel(kVelX),     channel(kVelY),
                channel(kRed),       channel(kGreen),      channel(kBlue),     channel(kAlpha),
                channel(kSize),      channel(kTimeToLive), channel(kDeltaRed), channel(kDeltaGreen),
                channel(kDeltaBlue), channel(kDeltaAlpha), channel(kDeltaSize)};
  bool died = false;
  size_t i = 0;
#if defined(__SSE2__)
  i = stepFours(l, count_, dt, pull.x, pull.y, died);
#endif
  for (; i < count_; ++i) died |= stepOne(l, i, dt, pull.x, pull.y);
  return died;
}

// The living close up over the dead, in their order: each run of living particles after
// the first dead one moves down, channel by channel.
void ParticleSystem::dropDead() {
  const float* life = channel(kTimeToLive);
  size_t kept = 0;
  while (kept < count_ && !(life[kept] <= 0)) ++kept;
  size_t i = kept;
  while (i < count_) {
    while (i < count_ && life[i] <= 0) ++i;
    const size_t start = i;
    while (i < count_ && !(life[i] <= 0)) ++i;
    if (i == start) break;
    for (int c = 0; c < kChannels; ++c) {
      float* values = channel(static_cast<Channel>(c));
      std::memmove(values + kept, values + start, (i - start) * sizeof(float));
    }
    kept += i - start;
  }
  count_ = kept;
}

void ParticleSystem::update(float dt) {
  if (dt < 0) return;
  if (active_ && emissionRate_ > 0) {
    emitCounter_ += dt * emissionRate_;
    while (emitCounter_ >= 1 && count_ < static_cast<size_t>(total_)) {
      emitParticle();
      emitCounter_ -= 1;
    }
    if (count_ >= static_cast<size_t>(total_)) emitCounter_ = std::min(emitCounter_, 1.0f);
    elapsed_ += dt;
    if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
  }
  if (advanceAll(dt)) dropDead();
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
