#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seeded random source with its own distributions, so a seed gives the same numbers on every build.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }

    // Uniform integer in [min, max]; min when max < min.
    int rangeInclusive(int min, int max);
    // Uniform float in [min, max).
    float range(float min, float max);
    // Uniform float in [0, 1).
    float value();

    // The running engine's source (a process-wide one when no engine runs).
    static Random& shared();
    // The engine installs its own source here for its lifetime (nullptr restores the process-wide one).
    static void setShared(Random* source);

private:
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    std::mt19937 engine_;
};

} // namespace platform
