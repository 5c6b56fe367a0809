#pragma once
// A seeded generator that gives the same numbers with every standard library: the engine is fully
// specified by the standard, and the bounded steps below are our own because the library's
// distributions are not.
#include <cstdint>
#include <random>

namespace synth {

class Random {
public:
    explicit Random(std::uint32_t seed) : _engine(seed) {}

    // Uniform in [0, 1): the top 24 bits, so every value is exact in a float as well.
    double Unit() { return static_cast<double>(_engine() >> 8) * (1.0 / 16777216.0); }

    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

    // Uniform integer in [0, bound), bound > 0; rejection keeps it free of modulo bias.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
        std::uint32_t x = Next();
        while (x >= limit) x = Next();
        return x % bound;
    }

private:
    // The engine gives 32-bit values in a wider integer type.
    std::uint32_t Next() { return static_cast<std::uint32_t>(_engine()); }

    std::mt19937 _engine;
};

}  // namespace synth
