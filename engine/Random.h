#pragma once
// The one random source for game code, seeded once so a test can replay a game.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& getInstance();

  void seed(uint64_t value);
  // A uniform 32-bit value.
  uint32_t next32();
  // next32() % bound; 0 for a bound below 1.
  int nextInt(int bound);
  // Uniform in [0, 1).
  double nextDouble();
  // The 48-bit linear congruential sequence of lrand48: non-negative 31-bit values.
  long lrand48();

 private:
  std::mt19937 engine_{1};
  uint64_t lcgState_ = 0x1234ABCD330EULL;
};

}  // namespace engine
