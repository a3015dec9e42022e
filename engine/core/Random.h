#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's pseudo-random generator: unseeded by default, seeded by the command line for
// repeatable runs. Integer ranges exclude their upper end.
class Random {
  public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Seeds the generator for a repeatable run.
    static void Seed(uint32_t seed) { Engine().seed(seed); }

  private:
    static std::mt19937& Engine();
};

}  // namespace engine
