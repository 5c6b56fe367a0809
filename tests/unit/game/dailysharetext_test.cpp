// The daily challenge's share line and the clock text it carries.
#include <gtest/gtest.h>

#include <string>

#include "modes/DailyShareText.h"

namespace {

TEST(DailyShareTextTest, clock_text_shows_minutes_and_seconds_and_hours_only_when_needed) {
    // Part seconds are dropped, not rounded: 83'999 ms is 83 whole seconds, shown as 01:23. Hours
    // have no leading zero, and a negative time shows as zero.
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {999, "00:00"},           {1000, "00:01"},         {83'999, "01:23"},
        {599'000, "09:59"},    {3'599'999, "59:59"},     {3'600'000, "1:00:00"},  {3'723'000, "1:02:03"},
        {36'000'000, "10:00:00"}, {-5000, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(daily::ClockText(c.ms), c.text) << c.ms << " ms";
}

TEST(DailyShareTextTest, share_text_names_date_solved_time_hints_and_streak) {
    // The figures are date, puzzles solved, puzzles in all, time in milliseconds, hints and
    // streak. 4'000'000 ms is 4000 seconds, so 1:06:40. Only a count of 1 reads "hint", and a
    // streak of 0 is still written out.
    const struct {
        daily::ShareFigures figures;
        const char* text;
    } cases[] = {
        {{"2026-12-24", 5, 5, 83'000, 0, 4}, "Hueshape Daily 2026-12-24 · 5/5 · 01:23 · 0 hints · streak 4"},
        {{"2027-01-01", 5, 5, 61'500, 1, 1}, "Hueshape Daily 2027-01-01 · 5/5 · 01:01 · 1 hint · streak 1"},
        {{"2026-02-28", 3, 5, 4'000'000, 12, 0}, "Hueshape Daily 2026-02-28 · 3/5 · 1:06:40 · 12 hints · streak 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(daily::ShareText(c.figures), c.text);
}

}  // namespace
