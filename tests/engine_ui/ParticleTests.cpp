/*
 * These tests check the engine's particle system in two ways. The first follows a single particle
 * and compares it with values worked out by hand. The second runs ParticleSystem in lockstep with
 * ReferenceSystem, a slow and simple model: runAgainstModel gives both the same seed, settings,
 * events and time steps, then compares each particle bit by bit after each frame. That equality
 * needs the same arithmetic, particle order and random draws on both sides, so changing a rule in
 * the engine means changing the model too.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

// The game's snow has its tests with the screen kit (tests/kit).

TEST_F(UiTest, ParticlesMoveUnderGravityAndFadeToTheirEndColour) {
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(1);
  // At this rate the first frame already owes more than one birth, and the total of 1 caps it at a
  // single particle.
  system->setEmissionRate(1000);
  system->setLife(2);
  system->setSpeed(0);
  system->setGravity({0, -10});
  system->setStartColor({1, 1, 1, 1});
  system->setEndColor({1, 1, 1, 0});
  scene->addChild(system);
  step(60);  // born in the first frame, one second old
  ASSERT_EQ(system->getParticleCount(), 1u);
  const Particle p = system->getParticles()[0];
  EXPECT_NEAR(p.velocity.y, -10.0f, 1e-3);
  // Stepping velocity before position overshoots the exact -5 a little: 60 steps of 1/60 s give
  // -10 / 3600 * 1830, about -5.08, hence the wide tolerance.
  EXPECT_NEAR(p.position.y, -5.0f, 0.2f);  // half of g t^2
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

// ---- the system against a plain model of its rules, float for float ----------------------

struct Settings {
  float emissionRate = 0, duration = ParticleSystem::kDurationInfinity;
  Vec2 source, posVar, gravity;
  float life = 1, lifeVar = 0, speed = 0, speedVar = 0, angle = 90, angleVar = 0;
  // With the default endSize a particle keeps the size it was born with, variance included.
  float startSize = 1, startSizeVar = 0, endSize = ParticleSystem::kStartSizeEqualToEndSize, endSizeVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};

  // Runs before every update, not only at the start, so the match also requires that these setters
  // leave living particles and the pending birth count alone. A new field in Settings needs a line
  // here too, or only the model would see it.
  void applyTo(ParticleSystem& system) const {
    system.setEmissionRate(emissionRate);
    system.setDuration(duration);
    system.setSourcePosition(source);
    system.setPosVar(posVar);
    system.setGravity(gravity);
    system.setLife(life);
    system.setLifeVar(lifeVar);
    system.setSpeed(speed);
    system.setSpeedVar(speedVar);
    system.setAngle(angle);
    system.setAngleVar(angleVar);
    system.setStartSize(startSize);
    system.setStartSizeVar(startSizeVar);
    system.setEndSize(endSize);
    system.setEndSizeVar(endSizeVar);
    system.setStartColor(startColor);
    system.setStartColorVar(startColorVar);
    system.setEndColor(endColor);
    system.setEndColorVar(endColorVar);
  }
};

// One particle at a time, in a plain list, exactly as the rules read.
class ReferenceSystem {
 public:
  explicit ReferenceSystem(int total) { setTotal(total); }
  // Shrinking drops particles from the end of the list, which are the youngest, because emit()
  // appends and update() keeps the order. Growing only raises the limit.
  void setTotal(int total) {
    total_ = std::clamp(total, 0, 100000);
    if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(static_cast<size_t>(total_));
  }
  // The random generator is not reseeded, so particles born after a reset continue the same stream
  // of draws.
  void reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
  }
  void seed(uint32_t seed) { random_.seed(seed); }
  const std::vector<Particle>& particles() const { return particles_; }
  Settings settings;

  // Births come before ageing, so a new particle is already moved and aged by the full dt in its
  // first frame. A negative dt changes nothing, while a dt of 0 still runs the whole pass and
  // removes particles born with no time to live.
  void update(float dt) {
    const Settings& s = settings;
    if (dt < 0) return;
    if (active_ && s.emissionRate > 0) {
      // Fractions carry over between frames: at 90 a second and 1/60 s a frame adds about 1.5, so
      // births alternate between one and two.
      emitCounter_ += dt * s.emissionRate;
      while (emitCounter_ >= 1 && particles_.size() < static_cast<size_t>(total_)) {
        emit();
        emitCounter_ -= 1;
      }
      // While the system is full, at most one birth stays owed. Without the cap, a long full spell
      // would end in a burst as soon as places open up.
      if (particles_.size() >= static_cast<size_t>(total_)) emitCounter_ = std::min(emitCounter_, 1.0f);
      elapsed_ += dt;
      // Tested after the births, so the frame that passes the duration still emits. Ending the
      // duration stops births only; living particles run on.
      if (s.duration != ParticleSystem::kDurationInfinity && elapsed_ > s.duration) active_ = false;
    }
    std::vector<Particle> living;
    for (Particle p : particles_) {
      p.timeToLive -= dt;
      if (p.timeToLive <= 0) continue;
      // Position uses the velocity already changed in this frame; swapping the two lines would
      // change the results.
      p.velocity += s.gravity * dt;
      p.position += p.velocity * dt;
      p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                 clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
      // The argument order matters for odd sizes. An infinite start size with a finite end gives a
      // deltaSize of minus infinity, their sum is NaN, and std::max then returns its first
      // argument, 0.
      p.size = std::max(0.0f, p.size + p.deltaSize * dt);
      // Survivors keep their birth order, which the comparison by index relies on.
      living.push_back(p);
    }
    particles_ = living;
  }

 private:
  // -0 is not less than 0, so it comes back as -0, a difference that bitsOf() would show.
  static float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
  float random() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_); }

  // The order and number of random() calls are part of the rules: one draw more or less shifts
  // every later particle. A variance of 0 still uses up its draw; only the end size draw is
  // skipped, when endSize is kStartSizeEqualToEndSize.
  void emit() {
    const Settings& s = settings;
    Particle p;
    p.timeToLive = std::max(0.0f, s.life + s.lifeVar * random());
    p.position = s.source + Vec2(s.posVar.x * random(), s.posVar.y * random());
    const float angle = (s.angle + s.angleVar * random()) * (3.14159265358979323846f / 180.0f);
    const float speed = s.speed + s.speedVar * random();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    // Separate statements fix the draw order as r, g, b, a; inside the constructor call the order
    // would be unspecified.
    auto pick = [this](const Color4F& c, const Color4F& v) {
      const float r = c.r + v.r * random();
      const float g = c.g + v.g * random();
      const float b = c.b + v.b * random();
      const float a = c.a + v.a * random();
      return Color4F(clamp01(r), clamp01(g), clamp01(b), clamp01(a));
    };
    p.color = pick(s.startColor, s.startColorVar);
    const Color4F end = pick(s.endColor, s.endColorVar);
    p.size = std::max(0.0f, s.startSize + s.startSizeVar * random());
    const float endSize = s.endSize == ParticleSystem::kStartSizeEqualToEndSize
                              ? p.size
                              : std::max(0.0f, s.endSize + s.endSizeVar * random());
    // Avoids dividing by zero. A particle with no time to live needs no deltas, since update()
    // drops it in the same call, even when dt is 0.
    if (p.timeToLive > 0) {
      const float inv = 1.0f / p.timeToLive;
      p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                      (end.a - p.color.a) * inv};
      p.deltaSize = (endSize - p.size) * inv;
    }
    particles_.push_back(p);
  }

  int total_ = 0;
  float emitCounter_ = 0, elapsed_ = 0;
  bool active_ = true;
  std::vector<Particle> particles_;
  std::mt19937 random_{20241};
};

// The bits of every quantity, so NaN and -0 count as well.
std::vector<uint32_t> bitsOf(const Particle& p) {
  // Only what is listed here is compared, so a new float in Particle needs an entry.
  const float values[] = {p.position.x,   p.position.y,   p.velocity.x, p.velocity.y,   p.color.r,
                          p.color.g,      p.color.b,      p.color.a,    p.deltaColor.r, p.deltaColor.g,
                          p.deltaColor.b, p.deltaColor.a, p.size,       p.deltaSize,    p.timeToLive};
  std::vector<uint32_t> bits(std::size(values));
  std::memcpy(bits.data(), values, sizeof(values));
  return bits;
}

// A change made on the frame with this number, before settings are applied. Edits to the Settings
// reach both sides by themselves; a reset or a new total must be made on each system.
struct Event {
  int frame;
  std::function<void(Settings&, ParticleSystem&, ReferenceSystem&)> apply;
};

struct ModelCase {
  const char* name;
  int total;
  Settings settings;
  // Must not be empty, as the frame count is taken modulo its size.
  std::vector<float> steps;  // the frames' dt, used in turn
  int frames;
  std::vector<Event> events;
};

Settings busySettings() {
  Settings s;
  s.emissionRate = 2000;  // bursts of tens a frame up to the total
  s.source = {5, -5};
  s.posVar = {50, 20};
  s.gravity = {3, -20};
  s.life = 0.3f;
  s.lifeVar = 0.29f;  // some die in their first frame, some live 35 frames
  s.speed = 40;
  s.speedVar = 30;
  s.angle = 45;
  s.angleVar = 180;
  s.startSize = 10;
  s.startSizeVar = 8;
  s.endSize = 2;
  s.endSizeVar = 2;
  s.startColor = {0.2f, 0.5f, 0.9f, 1};
  // Blue can reach 0.9 + 0.3 = 1.2, so the clamp at birth is exercised.
  s.startColorVar = {0.3f, 0.3f, 0.3f, 0.2f};
  s.endColor = {1, 0, 0.4f, 0};
  s.endColorVar = {0.2f, 0.2f, 0.2f, 0.2f};
  return s;
}

// Ten births a second living 9 to 11 seconds settle at about 100 particles, the total its case
// uses.
Settings snowSettings() {
  Settings s;
  s.emissionRate = 10;
  s.posVar = {320, 0};
  s.gravity = {0, -10};
  s.life = 10;
  s.lifeVar = 1;
  s.speed = 50;
  s.speedVar = 20;
  s.angle = -90;
  s.angleVar = 5;
  s.startSize = 10;
  s.startSizeVar = 5;
  s.startColor = {0.9f, 0.9f, 0.9f, 1};
  s.startColorVar = {0, 0, 0.1f, 0};
  s.endColor = {1, 1, 1, 0};
  return s;
}

Settings oddSettings() {
  Settings s = busySettings();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Even with no variance the draw decides the sign of a zero: -0 + 0 * 0.5 is 0, but -0 + 0 *
  // -0.5 is -0. Green therefore carries both zeros into deltaColor.
  s.startColor = {nan, -0.0f, 2, -1};
  s.startColorVar = {0, 0, 0, 0};
  s.endColor = {0.5f, -0.0f, 0.5f, 0.5f};
  s.endColorVar = {0, 0, 0, 0};
  s.startSize = 3e38f;  // past the largest float for most
  s.startSizeVar = 3e38f;
  s.endSize = 3e38f;
  s.endSizeVar = 0;
  s.life = 0.05f;
  s.lifeVar = 0.1f;  // a quarter are born dead: on a frame of no time, one of them is the only death
  return s;
}

// A failed ASSERT leaves only this function, so the caller goes on with the remaining cases.
void runAgainstModel(const ModelCase& c, bool wide) {
  ParticleSystem* system = ParticleSystem::create(c.total);
  ASSERT_NE(system, nullptr);
  system->setWideSteps(wide);
  system->setRandomSeed(77);
  ReferenceSystem reference(c.total);
  reference.seed(77);
  // A copy, because events edit it and the same case runs again with the other step width.
  Settings settings = c.settings;
  size_t next = 0;
  size_t mostAlive = 0;
  for (int f = 0; f < c.frames; ++f) {
    for (const Event& e : c.events) {
      if (e.frame == f) e.apply(settings, *system, reference);
    }
    settings.applyTo(*system);
    reference.settings = settings;
    const float dt = c.steps[next++ % c.steps.size()];
    system->update(dt);
    reference.update(dt);

    const std::vector<Particle>& expected = reference.particles();
    const ParticleSystem::ParticleView actual = system->getParticles();
    ASSERT_EQ(actual.size(), expected.size()) << "frame " << f;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(bitsOf(actual[i]), bitsOf(expected[i])) << "frame " << f << ", particle " << i;
    }
    mostAlive = std::max(mostAlive, expected.size());
  }
  // Guards against a case that passes because hardly any particles were there to compare. The
  // bound uses the initial total, even if an event changes it.
  EXPECT_GT(mostAlive, static_cast<size_t>(c.total) / 2) << "the case fills up";
}

TEST_F(UiTest, ParticleStatesMatchAPlainModelOfTheRulesFrameByFrame) {
  const float frame = 1.0f / 60.0f;
  // The totals 301, 57 and 37 each leave one over when divided by four, so a full system also
  // tests the remainder of the wide steps.
  const std::vector<ModelCase> cases = {
      {"busy: colour and size change, deaths and bursts every frame",
       301,
       busySettings(),
       {frame, frame, 0.05f, 0, frame / 3, -1, 0.2f},
       400,
       {}},
      {"the game's snow, settled at its total", 100, snowSettings(), {frame}, 1500, {}},
      {"odd values: NaN, -0 and out-of-range colours, infinite sizes",
       57,
       oddSettings(),
       {frame, 0.04f, 0},
       200,
       {}},
      {"duration ends, the system is reset, its total shrinks and grows, settings change",
       37,
       [] {
         Settings s = busySettings();
         s.emissionRate = 90;
         s.duration = 0.5f;
         s.life = 1;
         s.lifeVar = 0.5f;
         return s;
       }(),
       {frame},
       420,
       {{60,
         [](Settings& s, ParticleSystem&, ReferenceSystem&) {
           // The duration ended around frame 30, so these values first show in particles born
           // after the reset at frame 100.
           s.endColor = s.startColor;  // colours stop moving for those born from now on
           s.endColorVar = s.startColorVar = {0, 0, 0, 0};
           s.endSize = ParticleSystem::kStartSizeEqualToEndSize;
         }},
        {100,
         [](Settings&, ParticleSystem& system, ReferenceSystem& reference) {
           system.resetSystem();
           reference.reset();
         }},
        {130,
         [](Settings&, ParticleSystem& system, ReferenceSystem& reference) {
           system.setTotalParticles(9);
           reference.setTotal(9);
         }},
        {160,
         [](Settings& s, ParticleSystem& system, ReferenceSystem& reference) {
           system.setTotalParticles(250);
           reference.setTotal(250);
           s.duration = ParticleSystem::kDurationInfinity;
           // About 6.7 births a frame fill the new total of 250 in some 38 frames.
           s.emissionRate = 400;
           s.gravity = {-7, 0};
           system.resetSystem();
           reference.reset();
         }},
        {300,
         [](Settings& s, ParticleSystem&, ReferenceSystem&) {
           // Deltas are fixed at birth, so for a while old and new fades run side by side.
           s.endColor = {0, 0, 0, 1};
         }}}},
  };
  for (const ModelCase& c : cases) {
    for (const bool wide : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wide ? ", four at a time" : ", one at a time"));
      runAgainstModel(c, wide);
    }
  }
}

}  // namespace
