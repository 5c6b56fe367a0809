/*
 * Checks the process-wide random numbers, clock and log by driving them through their static
 * calls. The three share state between tests: a seed stays in force until the next one, a set
 * clock stays set, and a log sink stays installed. The tests that compare or measure draws
 * therefore seed first, and the log tests put the earlier sink back before their captured lines go
 * out of scope. The clock moves by running world frames, not by waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/AppServices.h"
#include "platform/FrameLoop.h"
#include "platform/engine/World.h"

using platform::Clock;
using platform::Random;

namespace {

// Reseeds on each call, so the result depends on the arguments alone and the two calls inside one
// EXPECT may run in either order.
std::vector<int> Draws(std::uint64_t seed, int lo, int hi, int count) {
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(lo, hi));
    return out;
}

TEST(RandomTest, same_seed_same_sequence) {
    EXPECT_EQ(Draws(42, 0, 1000, 200), Draws(42, 0, 1000, 200));
    EXPECT_NE(Draws(42, 0, 1000, 200), Draws(43, 0, 1000, 200));
    // Seeds differing only in their upper 32 bits are different seeds too.
    EXPECT_NE(Draws(1, 0, 1000, 200), Draws(1 + (std::uint64_t{1} << 32), 0, 1000, 200));
}

TEST(RandomTest, values_repeat_for_a_seed_too) {
    Random::Seed(7);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Value());
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, empty_ranges_give_their_minimum) {
    // The upper bound equals the lower one or lies below it. INT_MAX with INT_MIN also catches a
    // width computed as hi - lo in int, which would overflow.
    const std::pair<int, int> cases[] = {{5, 5}, {5, 3}, {0, 0}, {-4, -9}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    for (auto [lo, hi] : cases) EXPECT_EQ(Random::Range(lo, hi), lo) << lo << ".." << hi;
}

TEST(RandomTest, range_stays_in_bounds_at_the_edges) {
    // The upper bound is exclusive, so 7..8 can only give 7. INT_MIN..INT_MAX is 2^32 - 1 wide,
    // more than an int can hold.
    const std::pair<int, int> cases[] = {
        {7, 8}, {-10, -5}, {-3, 3}, {INT_MIN, INT_MIN + 1}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MAX},
        {0, INT_MAX}, {INT_MIN, 0}, {-1, INT_MAX},
    };
    Random::Seed(2024);
    for (auto [lo, hi] : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(lo, hi);
            ASSERT_GE(v, lo) << lo << ".." << hi;
            ASSERT_LT(v, hi) << lo << ".." << hi;
        }
    }
}

TEST(RandomTest, widest_range_reaches_both_signs) {
    Random::Seed(99);
    bool negative = false, positive = false;
    // With even odds, 200 draws all of one sign are practically impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

// Chi-square against a uniform spread; the thresholds sit at p = 0.001 for the degrees of freedom.
double ChiSquare(const std::vector<int>& counts, double expected) {
    double chi = 0;
    // With 6000 expected, counts of 6100, 5900 and 6000 add 1.67 + 1.67 + 0 = 3.33, well under the
    // 13.8 allowed for three buckets.
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

TEST(RandomTest, range_is_roughly_uniform) {
    struct Case {
        int lo, hi;
        double threshold;
    };
    // Three buckets is where a plain modulo of a biased draw shows most; 10 is the advert-pool size.
    const Case cases[] = {{0, 3, 13.8}, {-5, 5, 27.9}, {100, 106, 20.5}};
    Random::Seed(12345);
    for (const Case& c : cases) {
        const int buckets = c.hi - c.lo;
        const int draws = 6000 * buckets;
        std::vector<int> counts(static_cast<std::size_t>(buckets));
        // Subtracting the lower bound turns a draw into an index: for -5..5 the values -5 to 4
        // land in buckets 0 to 9.
        for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(c.lo, c.hi) - c.lo)];
        EXPECT_LT(ChiSquare(counts, 6000.0), c.threshold) << c.lo << ".." << c.hi;
    }
}

TEST(RandomTest, huge_range_has_no_modulo_bias) {
    // A span of 3 * 2^30: a plain modulo of a 32-bit draw would hit its first third half of the time.
    const int lo = INT_MIN, hi = 1 << 30;
    const int firstThirdEnd = INT_MIN + (1 << 30);
    Random::Seed(5);
    int inFirstThird = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) inFirstThird += Random::Range(lo, hi) < firstThirdEnd;
    // An even spread puts about 10000 draws here with a standard deviation near 82, so 400 leaves
    // almost five of them; the biased draw would land near 15000.
    EXPECT_NEAR(inFirstThird, draws / 3, 400);
}

TEST(RandomTest, value_is_in_unit_interval_with_mean_one_half) {
    Random::Seed(3);
    double sum = 0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    // The mean of 100000 uniform draws strays by about 0.0009, so 0.005 is over five standard
    // deviations.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) platform::engine::World::Get().RunFrame(platform::Time::FIXED_STEP, false);
}

TEST(ClockTest, real_utc_until_set_then_game_time) {
    const auto system = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // Must come before the first SetUtc, after which the clock follows the frames run. The five
    // seconds allow for time passing between the two reads.
    EXPECT_NEAR(static_cast<double>(Clock::UtcNow()), static_cast<double>(system), 5.0);

    Clock::SetUtc(1700000000);
    EXPECT_EQ(Clock::UtcNow(), 1700000000);
    RunFrames(59);
    EXPECT_EQ(Clock::UtcNow(), 1700000000);  // 59/60 s is not yet a whole second
    RunFrames(1);
    EXPECT_EQ(Clock::UtcNow(), 1700000001);
    RunFrames(90);
    // 60 + 90 frames make 2.5 seconds since the clock was set, and only whole seconds count.
    EXPECT_EQ(Clock::UtcNow(), 1700000002);

    Clock::SetUtc(0);
    // Zero is a time like any other here, not a return to the system clock.
    EXPECT_EQ(Clock::UtcNow(), 0);
    RunFrames(60 * 10);
    EXPECT_EQ(Clock::UtcNow(), 10);
}

TEST(LogTest, sink_receives_lines_and_can_be_restored) {
    std::vector<std::string> captured;
    auto previous = platform::SetLogSink([&](const std::string& l) { captured.push_back(l); });
    platform::Log("first line");
    platform::Log("");
    // SetLogSink hands back the sink it replaces, so this holds the capturing one; it still writes
    // to the vector when called directly, while Log no longer reaches it.
    auto mine = platform::SetLogSink(previous);
    platform::Log("after restore");
    EXPECT_EQ(captured, (std::vector<std::string>{"first line", ""}));
    ASSERT_TRUE(mine);
    mine("through the returned sink");
    ASSERT_FALSE(captured.empty());
    EXPECT_EQ(captured.back(), "through the returned sink");
}

// The vector has no lock of its own, so the test relies on Log passing lines to the sink one at a
// time.
TEST(LogTest, lines_from_many_threads_arrive_whole) {
    std::vector<std::string> captured;
    auto previous = platform::SetLogSink([&](const std::string& l) { captured.push_back(l); });
    const int THREADS = 8, LINES = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) platform::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    platform::SetLogSink(previous);
    ASSERT_EQ(captured.size(), static_cast<std::size_t>(THREADS * LINES));
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // check.
    for (const auto& l : captured) EXPECT_EQ(l.rfind("thread ", 0), 0u) << l;
}

// The sink replaces itself and logs again while its own call is still running. A plain mutex held
// by Log around the sink call would hang here.
TEST(LogTest, sink_that_logs_does_not_deadlock) {
    std::vector<std::string> captured;
    platform::LogSink previous;
    previous = platform::SetLogSink([&](const std::string& l) {
        captured.push_back(l);
        if (l == "outer") {
            platform::SetLogSink([&](const std::string& inner) { captured.push_back("new: " + inner); });
            platform::Log("inner");
        }
    });
    platform::Log("outer");
    platform::SetLogSink(previous);
    EXPECT_EQ(captured, (std::vector<std::string>{"outer", "new: inner"}));
}

}  // namespace
