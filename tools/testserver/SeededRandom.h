#pragma once

#include <cstdint>
#include <random>

// Random numbers from a seed, the same on every platform (the engine's sequence is fixed by the standard;
// the scaling is ours, since the library's distributions differ between implementations).
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [low, high).
    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    // Uniform in [low, high], whole numbers.
    int between(int low, int high) {
        return low + static_cast<int>(static_cast<std::uint64_t>(engine_()) * static_cast<std::uint64_t>(high - low + 1) >> 32);
    }

private:
    std::mt19937 engine_;
};
