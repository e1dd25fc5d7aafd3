#include "UiFixture.h"

using namespace engine;
using testsupport::UiTest;

namespace {

// The game's snow has its tests with the screen kit (tests/kit).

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
