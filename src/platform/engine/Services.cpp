// The repeatable random generator, the UTC clock and the log.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <random>

#include "platform/AppServices.h"
#include "platform/FrameLoop.h"

namespace platform {

namespace {

// std::mt19937 and std::seed_seq are specified to the bit, unlike the standard distributions, so a
// seed gives the same numbers with libstdc++ and libc++ alike.
std::mt19937& Engine() {
    static std::mt19937 engine = [] {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        auto ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
        return std::mt19937(seq);
    }();
    return engine;
}

// Uniform in [0, span) for 1 <= span <= 2^32 - 1. Draws that fall in the incomplete last block of
// span values are thrown away, so no value is favoured by the modulo.
std::uint32_t Bounded(std::uint32_t span) {
    const std::uint64_t RANGE = std::uint64_t{1} << 32;
    const std::uint64_t limit = RANGE - RANGE % span;
    std::uint64_t x;
    do {
        x = Engine()();
    } while (x >= limit);
    return static_cast<std::uint32_t>(x % span);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    Engine().seed(seq);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The widest span (INT_MIN to INT_MAX) is 2^32 - 1 and still fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Bounded(span));
}

float Random::Value() {
    // 24 bits is all a float's significand holds: every result is exact and strictly below 1.
    return static_cast<float>(Engine()() >> 8) * (1.0f / 16777216.0f);
}

namespace {

struct UtcOverride {
    bool set = false;
    std::int64_t epoch = 0;
    double gameTimeAtSet = 0;
};

UtcOverride& Override() {
    static UtcOverride state;
    return state;
}

}  // namespace

std::int64_t Clock::UtcNow() {
    const UtcOverride& o = Override();
    if (!o.set) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(now).count();
    }
    // Frame steps are floats summed into the clock, so 60 steps of 1/60 s may land a hair short of a
    // second; the tolerance keeps a scripted "wait 1" from reading as zero seconds.
    const double elapsed = Time::Now() - o.gameTimeAtSet;
    const double whole = std::floor(elapsed + 1e-6);
    return o.epoch + (whole > 0 ? static_cast<std::int64_t>(whole) : 0);
}

void Clock::SetUtc(std::int64_t epochSeconds) {
    UtcOverride& o = Override();
    o.set = true;
    o.epoch = epochSeconds;
    o.gameTimeAtSet = Time::Now();
}

namespace {

// Recursive so that a sink which itself logs cannot deadlock the thread that called it. Both are
// never destroyed, so objects torn down at exit can still log.
std::recursive_mutex& LogMutex() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

LogSink& Sink() {
    static auto* sink = new LogSink;
    return *sink;
}

}  // namespace

void Log(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    // A copy, so a sink that replaces itself does not destroy the function while it runs.
    LogSink sink = Sink();
    if (sink) {
        sink(line);
        return;
    }
    std::cerr << line << '\n' << std::flush;
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

}  // namespace platform
