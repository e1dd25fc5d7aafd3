/*
 * Emits particles, steps them and removes the dead, holding every quantity in its own run of
 * floats inside one block. An update first emits, then steps all particles in either the plain or
 * the four-wide version, and closes the gaps if any died. The living ones therefore always fill
 * indices 0 to count_ - 1, oldest first. Beside them, `changing_` counts per colour channel and
 * for the size how many particles can still change, so that a step can skip whole channels; code
 * that adds, drops or cuts off particles must keep these counts in step. The snow preset at the
 * end is only a set of parameters.
 */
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
// Bounds the storage: 15 channels of 4 bytes make 60 bytes a particle, so the limit comes to about
// 6 MB.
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
  // Lowering the total cuts off the highest indices, which are the newest particles.
  count_ = std::min(count_, static_cast<size_t>(total_));
  // Rounded up to a multiple of four, since the wide loops load and store whole fours: a total of
  // 10 gives (10 + 3) / 4 * 4 = 12 floats per channel.
  const size_t capacity = (static_cast<size_t>(total_) + 3) / 4 * 4;
  if (capacity != capacity_) {
    std::vector<float> store(capacity * kChannels);
    for (int c = 0; c < kChannels; ++c) {
      // `channel` computes the old position from the old `capacity_`, so `capacity_` may change
      // only after all channels are copied and the blocks swapped.
      std::copy_n(channel(static_cast<Channel>(c)), count_, store.data() + static_cast<size_t>(c) * capacity);
    }
    store_.swap(store);
    capacity_ = capacity;
  }
  // The counts may still include particles just cut off, so they are rebuilt.
  recountChanges();
}

void ParticleSystem::resetSystem() {
  // The random generator is not reseeded, so the next run continues its sequence; call
  // setRandomSeed as well to repeat a run.
  count_ = 0;
  recountChanges();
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
  // Each channel is drawn in a statement of its own because C++ leaves the evaluation order of
  // constructor arguments open; this way red, green, blue and alpha take their random numbers in
  // that order.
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
  // With the "same as start" value no random number is drawn and the end variance is ignored, so
  // switching it on or off also shifts the random numbers of later particles.
  const float endSize = endSize_ == kStartSizeEqualToEndSize
                            ? p.size
                            : std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
  // Avoids dividing by a zero life; such a particle dies in the step that follows within the same
  // update. Otherwise the change is spread over the life: from size 10 to 0 in 4 seconds gives
  // -2.5 a second.
  if (p.timeToLive > 0) {
    const float inv = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.deltaSize = (endSize - p.size) * inv;
  }
  append(p);
}

void ParticleSystem::append(const Particle& p) {
  // The caller must have checked that there is room below `total_`; nothing here grows the
  // storage.
  const size_t i = count_++;
  // The order must match the Channel enum, because the position in this array is the channel
  // number.
  const float values[kChannels] = {p.position.x,   p.position.y,   p.velocity.x,   p.velocity.y,
                                   p.color.r,      p.color.g,      p.color.b,      p.color.a,
                                   p.deltaColor.r, p.deltaColor.g, p.deltaColor.b, p.deltaColor.a,
                                   p.size,         p.deltaSize,    p.timeToLive};
  for (int c = 0; c < kChannels; ++c) channel(static_cast<Channel>(c))[i] = values[c];
  // Must follow the writes above, as it reads the value and its change back from the channels.
  countChanges(i, 1);
}

namespace {

// Whether a step can change the value: when it has a change, or is -0 (which adding a zero
// turns into +0). NaN values stay the same bits under a zero change.
bool canChange(float value, float delta) { return delta != 0 || std::signbit(value); }

// One particle at a time: the rules as they read.
struct PlainSteps {
  // `pull` is gravity already multiplied by dt. Velocity is updated before position, so the move
  // uses the new velocity: from rest with pull -0.5 and dt 0.5, vy becomes -0.5 and y drops by
  // 0.25. WideSteps must keep this order to give the same floats.
  static int livesAndMotion(float* life, float* x, float* y, float* vx, float* vy, size_t count, float dt,
                            Vec2 pull) {
    int dead = 0;
    for (size_t i = 0; i < count; ++i) {
      life[i] -= dt;
      dead |= life[i] <= 0;
      vx[i] += pull.x;
      vy[i] += pull.y;
      x[i] += vx[i] * dt;
      y[i] += vy[i] * dt;
    }
    return dead;
  }
  static void blend(float* value, const float* delta, size_t count, float dt, bool clamped) {
    for (size_t i = 0; i < count; ++i) {
      const float v = value[i] + delta[i] * dt;
      value[i] = clamped ? clamp01(v) : std::max(0.0f, v);
    }
  }
  static void colours(float* const* value, const float* const* delta, size_t count, float dt) {
    for (int c = 0; c < 4; ++c) blend(value[c], delta[c], count, dt, true);
  }
};

#if defined(__SSE2__)
// Four particles at once, with the same operations in the same order as PlainSteps, so
// each result is the same float. The operand order of min and max gives std::clamp's and
// std::max's answers for NaN and -0 as well: _mm_max_ps(p, q) is p > q ? p : q. The
// loops run over whole fours: the lanes past the last particle hold leftovers that are
// stepped too and never read.
struct WideSteps {
  static int livesAndMotion(float* life, float* x, float* y, float* vx, float* vy, size_t count, float dt,
                            Vec2 pull) {
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps();
    const __m128 pullX = _mm_set1_ps(pull.x), pullY = _mm_set1_ps(pull.y);
    auto stepFour = [&](size_t i) {
      const __m128 left = _mm_sub_ps(_mm_loadu_ps(life + i), step);
      _mm_storeu_ps(life + i, left);
      const __m128 velX = _mm_add_ps(_mm_loadu_ps(vx + i), pullX);
      const __m128 velY = _mm_add_ps(_mm_loadu_ps(vy + i), pullY);
      _mm_storeu_ps(vx + i, velX);
      _mm_storeu_ps(vy + i, velY);
      _mm_storeu_ps(x + i, _mm_add_ps(_mm_loadu_ps(x + i), _mm_mul_ps(velX, step)));
      _mm_storeu_ps(y + i, _mm_add_ps(_mm_loadu_ps(y + i), _mm_mul_ps(velY, step)));
      return _mm_cmple_ps(left, zero);
    };
    const size_t whole = count / 4 * 4;
    __m128 dead = zero;
    for (size_t i = 0; i < whole; i += 4) dead = _mm_or_ps(dead, stepFour(i));
    int bits = _mm_movemask_ps(dead);
    // The last, partial four also steps leftover lanes, whose old lives may be 0 or less, so their
    // bits are masked off. With 6 particles `whole` is 4 and the mask is (1 << 2) - 1 = 3, keeping
    // lanes 4 and 5.
    if (whole < count) bits |= _mm_movemask_ps(stepFour(whole)) & ((1 << (count - whole)) - 1);
    return bits;
  }
  static void blend(float* value, const float* delta, size_t count, float dt, bool clamped) {
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    if (clamped) {
      // With 6 particles this touches indices 0 to 7, which stays inside the channel because the
      // capacity is a multiple of four.
      for (size_t i = 0; i < count; i += 4) {
        _mm_storeu_ps(value + i, _mm_min_ps(one, _mm_max_ps(zero, toward(value, delta, i, step))));
      }
    } else {
      for (size_t i = 0; i < count; i += 4) {
        // The operands are the other way round from the clamped branch on purpose: a NaN becomes 0
        // here, as with std::max(0.0f, v), while the clamped branch keeps it, as std::clamp does.
        _mm_storeu_ps(value + i, _mm_max_ps(toward(value, delta, i, step), zero));
      }
    }
  }
  // The four colour channels in one pass.
  static void colours(float* const* value, const float* const* delta, size_t count, float dt) {
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    float *r = value[0], *g = value[1], *b = value[2], *a = value[3];
    const float *dr = delta[0], *dg = delta[1], *db = delta[2], *da = delta[3];
    for (size_t i = 0; i < count; i += 4) {
      _mm_storeu_ps(r + i, _mm_min_ps(one, _mm_max_ps(zero, toward(r, dr, i, step))));
      _mm_storeu_ps(g + i, _mm_min_ps(one, _mm_max_ps(zero, toward(g, dg, i, step))));
      _mm_storeu_ps(b + i, _mm_min_ps(one, _mm_max_ps(zero, toward(b, db, i, step))));
      _mm_storeu_ps(a + i, _mm_min_ps(one, _mm_max_ps(zero, toward(a, da, i, step))));
    }
  }
  // Unaligned loads, so a channel may begin at any float address.
  static __m128 toward(const float* value, const float* delta, size_t i, __m128 step) {
    return _mm_add_ps(_mm_loadu_ps(value + i), _mm_mul_ps(_mm_loadu_ps(delta + i), step));
  }
};
#endif

}  // namespace

// `changing_` uses the same indices as this table. The four colours must stay first, since
// `advanceWith` handles them together and then continues at index 4.
const ParticleSystem::Blend ParticleSystem::kBlends[] = {{kRed, kDeltaRed, true},
                                                         {kGreen, kDeltaGreen, true},
                                                         {kBlue, kDeltaBlue, true},
                                                         {kAlpha, kDeltaAlpha, true},
                                                         {kSize, kDeltaSize, false}};

// Every particle takes its step: its life runs down, it gains gravity and moves, and its
// colour and size move towards their ends (skipped where no particle's can change). The
// dead take the step too; they are dropped right after. Says whether any died.
bool ParticleSystem::advanceAll(float dt) {
#if defined(__SSE2__)
  // Where SSE2 is not available, `wideSteps_` has no effect and the plain version runs.
  if (wideSteps_) return advanceWith<WideSteps>(dt);
#endif
  return advanceWith<PlainSteps>(dt);
}

template <class Steps>
bool ParticleSystem::advanceWith(float dt) {
  const bool died = Steps::livesAndMotion(channel(kTimeToLive), channel(kPosX), channel(kPosY),
                                          channel(kVelX), channel(kVelY), count_, dt, gravity_ * dt) != 0;
  // Zero times an infinite or NaN dt is NaN, so even a channel without changes would be altered;
  // no channel may be skipped then.
  const bool finite = std::isfinite(dt);
  auto changes = [&](size_t b) { return changing_[b] != 0 || !finite; };
  size_t first = 0;
  // When all four colours can change they go through in one call; otherwise just the affected ones
  // are stepped singly. Snow stays white and keeps its size, so only its alpha, index 3, is
  // stepped.
  if (changes(0) && changes(1) && changes(2) && changes(3)) {
    float* const value[] = {channel(kRed), channel(kGreen), channel(kBlue), channel(kAlpha)};
    const float* const delta[] = {channel(kDeltaRed), channel(kDeltaGreen), channel(kDeltaBlue),
                                  channel(kDeltaAlpha)};
    Steps::colours(value, delta, count_, dt);
    first = 4;
  }
  for (size_t b = first; b < kBlendCount; ++b) {
    if (!changes(b)) continue;
    const Blend& blend = kBlends[b];
    Steps::blend(channel(blend.value), channel(blend.delta), count_, dt, blend.clamped);
  }
  return died;
}

void ParticleSystem::countChanges(size_t i, int sign) {
  for (size_t b = 0; b < kBlendCount; ++b) {
    const Blend& blend = kBlends[b];
    if (canChange(channel(blend.value)[i], channel(blend.delta)[i])) {
      changing_[b] += sign;
    }
  }
}

void ParticleSystem::recountChanges() {
  std::fill(std::begin(changing_), std::end(changing_), 0);
  for (size_t i = 0; i < count_; ++i) countChanges(i, 1);
}

// The living close up over the dead, in their order: each run of living particles after
// the first dead one moves down, channel by channel.
void ParticleSystem::dropDead() {
  // Example with lives 2, 0, 3, -1, 5: `kept` starts at 1, the particle at 2 moves to 1, the one
  // at 4 moves to 2, and 3 remain. Moves go downwards and end below `i`, so the lives still to be
  // examined are intact although this channel is moved too. The test `!(life <= 0)` counts a NaN
  // life as living, like the step does.
  const float* life = channel(kTimeToLive);
  size_t kept = 0;
  while (kept < count_ && !(life[kept] <= 0)) ++kept;
  size_t i = kept;
  while (i < count_) {
    // A dead particle must leave the counts before a later run is moved over its values.
    for (; i < count_ && life[i] <= 0; ++i) countChanges(i, -1);
    const size_t start = i;
    while (i < count_ && !(life[i] <= 0)) ++i;
    // The dead reached the end, so there is no run left to move.
    if (i == start) break;
    for (int c = 0; c < kChannels; ++c) {
      float* values = channel(static_cast<Channel>(c));
      // Source and target can overlap when the run is longer than the gap, hence memmove.
      std::memmove(values + kept, values + start, (i - start) * sizeof(float));
    }
    kept += i - start;
  }
  count_ = kept;
  // Clears any surplus left in the counts once no particle remains.
  if (count_ == 0) recountChanges();
}

void ParticleSystem::update(float dt) {
  // Time cannot run backwards; a dt of 0 goes on and still removes particles whose life is 0.
  if (dt < 0) return;
  if (active_ && emissionRate_ > 0) {
    // The fraction is carried over: at rate 10 and dt 0.25 the counter reaches 2.5, two particles
    // appear and 0.5 waits for the next update.
    emitCounter_ += dt * emissionRate_;
    while (emitCounter_ >= 1 && count_ < static_cast<size_t>(total_)) {
      emitParticle();
      emitCounter_ -= 1;
    }
    // While the system is full the backlog is held to one particle, so freed places do not trigger
    // a burst of everything missed.
    if (count_ >= static_cast<size_t>(total_)) emitCounter_ = std::min(emitCounter_, 1.0f);
    elapsed_ += dt;
    // The infinite duration is -1, which any elapsed time exceeds, so it has to be ruled out
    // first. Time counts only while emitting at a rate above 0.
    if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
  }
  // New particles take this step too, a full dt from where they started. Places freed here can be
  // filled from the next update on.
  if (advanceAll(dt)) dropDead();
}

// At 10 a second and lives of 30 to 60 seconds about 600 flakes can be alive, so 700 leaves the
// emission unhindered.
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
  // The window size is read once here; a later change of it does not alter the spread.
  const Size win = Director::getInstance().getWinSize();
  setDuration(kDurationInfinity);
  setGravity({0, -1});
  setSpeed(5);
  setSpeedVar(1);
  setAngle(-90);
  setAngleVar(5);
  // Half the width to either side of the origin: a width of 800 gives x from -400 to 400.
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
