/*
 * Drives two separate generators from one seed: the engine behind next32, nextInt and nextDouble,
 * and a 48-bit state that only lrand48 advances, so draws from one never shift the other.
 */
#include "engine/Random.h"

namespace engine {

Random& Random::getInstance() {
  static Random random;
  return random;
}

void Random::seed(uint64_t value) {
  // Folding in the high half lets seeds that differ only there change this engine, though not the
  // lrand48 sequence.
  engine_.seed(static_cast<std::mt19937::result_type>(value ^ (value >> 32)));
  // srand48's rule: the seed's low 32 bits above the fixed low word 0x330E.
  lcgState_ = ((value & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

uint32_t Random::next32() { return static_cast<uint32_t>(engine_()); }

int Random::nextInt(int bound) {
  return bound < 1 ? 0 : static_cast<int>(next32() % static_cast<uint32_t>(bound));
}

double Random::nextDouble() { return static_cast<double>(next32()) / 4294967296.0; }

long Random::lrand48() {
  constexpr uint64_t kA = 0x5DEECE66DULL;
  constexpr uint64_t kC = 0xB;
  lcgState_ = (kA * lcgState_ + kC) & ((1ULL << 48) - 1);
  return static_cast<long>(lcgState_ >> 17);
}

}  // namespace engine
