#include <cmath>

#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

// The snow of the in-game screen and the hub, set up as they set it.
ParticleSnow* gameSnow() {
  ParticleSnow* snow = ParticleSnow::create();
  snow->setPosition({320, 960});
  snow->setLife(10);
  snow->setLifeVar(1);
  snow->setGravity({0, -10});
  snow->setSpeed(50);
  snow->setSpeedVar(20);
  Color4F start = snow->getStartColor();
  start.r = start.g = start.b = 0.9f;
  snow->setStartColor(start);
  Color4F variance = snow->getStartColorVar();
  variance.b = 0.1f;
  snow->setStartColorVar(variance);
  snow->setTotalParticles(100);
  snow->setEmissionRate(snow->getTotalParticles() / snow->getLife());
  return snow;
}

TEST_F(UiTest, SnowEmitsAtItsRateUpToItsTotalAndFalls) {
  director().setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  writePng("snow.png", 16, 16);
  Scene* scene = runScene();
  ParticleSnow* snow = gameSnow();
  snow->setTexture(TextureCache::getInstance().addImage("snow.png"));
  scene->addChild(snow, 1001);
  step(60);  // 10 a second
  EXPECT_EQ(snow->getParticleCount(), 10u);
  for (const Particle& p : snow->getParticles()) {
    EXPECT_LT(p.velocity.y, 0);
    EXPECT_LE(std::abs(p.position.x), 320.0f + 70.0f);  // spread over the width, drifting a little
    EXPECT_GE(p.color.r, 0.9f);                         // from 0.9 towards the end colour's 1
    EXPECT_LE(p.color.r, 1.0f);
    EXPECT_GE(p.color.b, 0.8f - 0.1f);
    EXPECT_LE(p.timeToLive, 11.0f);
  }
  step(60 * 20);
  EXPECT_LE(snow->getParticleCount(), 100u);
  EXPECT_GE(snow->getParticleCount(), 90u);  // about life x rate alive at once
  EXPECT_NE(snow->getTexture(), nullptr);
  snow->stopSystem();
  step(60 * 12);
  EXPECT_EQ(snow->getParticleCount(), 0u);
}

TEST_F(UiTest, ParticlesRepeatExactlyUnderTheSameFramesAndLeaveTheGameRandomAlone) {
  Scene* scene = runScene();
  ParticleSnow* a = gameSnow();
  ParticleSnow* b = gameSnow();
  scene->addChild(a);
  scene->addChild(b);
  const long before = Random::getInstance().lrand48();
  Random::getInstance().seed(1);
  const long reference = Random::getInstance().lrand48();
  Random::getInstance().seed(1);
  step(300);
  EXPECT_EQ(Random::getInstance().lrand48(), reference);
  ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
  for (size_t i = 0; i < a->getParticleCount(); ++i) {
    EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
  }
  b->setRandomSeed(99);
  b->resetSystem();
  a->resetSystem();
  step(60);
  EXPECT_NE(a->getParticles()[0].position, b->getParticles()[0].position);
  (void)before;
}

TEST_F(UiTest, ParticlesMoveUnderGravityAndFadeToTheirEndColour) {
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(1);
  system->setEmissionRate(1000);
  system->setLife(2);
  system->setSpeed(0);
  system->setGravity({0, -10});
  system->setStartColor({1, 1, 1, 1});
  system->setEndColor({1, 1, 1, 0});
  scene->addChild(system);
  step(60);  // born in the first frame, one second old
  ASSERT_EQ(system->getParticleCount(), 1u);
  const Particle& p = system->getParticles()[0];
  EXPECT_NEAR(p.velocity.y, -10.0f, 1e-3);
  EXPECT_NEAR(p.position.y, -5.0f, 0.2f);  // half of g t^2
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

}  // namespace
