#pragma once
// The generator's random numbers: std::mt19937 is specified to the bit and the bounded step is
// ours, so a seed gives the same puzzles with every compiler and standard library.
#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : _engine(seed) {}

    // Uniform in [0, bound) for bound >= 1. Draws in the incomplete last block are thrown away so
    // no value is favoured by the modulo.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint64_t range = std::uint64_t{1} << 32;
        const std::uint64_t limit = range - range % bound;
        std::uint64_t x;
        do {
            x = _engine();
        } while (x >= limit);
        return static_cast<std::uint32_t>(x % bound);
    }
    int Below(int bound) { return static_cast<int>(Below(static_cast<std::uint32_t>(bound))); }

private:
    std::mt19937 _engine;
};
