// UTC day numbers and their dates: the day the daily challenge and the streaks count in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/puzzle/CivilDate.h"

namespace {

struct DayCase {
    CivilDate date;
    std::int64_t day;
    const char* text;
};

TEST(CivilDateTest, dates_and_day_numbers_convert_both_ways) {
    const DayCase cases[] = {
        {{1970, 1, 1}, 0, "1970-01-01"},
        {{1970, 1, 2}, 1, "1970-01-02"},
        {{1969, 12, 31}, -1, "1969-12-31"},
        {{1972, 2, 29}, 789, "1972-02-29"},     // the first leap day after the epoch
        {{1972, 3, 1}, 790, "1972-03-01"},
        {{2000, 2, 29}, 11016, "2000-02-29"},   // divisible by 400: a leap year
        {{2000, 3, 1}, 11017, "2000-03-01"},
        {{2100, 2, 28}, 47540, "2100-02-28"},   // divisible by 100 only: no leap day
        {{2100, 3, 1}, 47541, "2100-03-01"},
        {{2026, 12, 24}, 20811, "2026-12-24"},
        {{2026, 12, 31}, 20818, "2026-12-31"},
        {{2027, 1, 1}, 20819, "2027-01-01"},
        {{9999, 12, 31}, 2932896, "9999-12-31"},
        {{1600, 3, 1}, -135080, "1600-03-01"},  // before the era the counting starts from
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DayNumber(c.date), c.day);
        EXPECT_EQ(DateOfDay(c.day), c.date);
        EXPECT_EQ(FormatDate(c.date), c.text);
    }
}

// Every day of four centuries, so each month end and each leap rule is crossed: one day on is the
// next date of the calendar.
TEST(CivilDateTest, consecutive_day_numbers_walk_the_calendar_date_by_date) {
    CivilDate expected{1900, 1, 1};
    const std::int64_t first = DayNumber(expected);
    for (std::int64_t day = first; day < first + 146097; ++day) {
        ASSERT_EQ(DateOfDay(day), expected) << day;
        const bool leap = (expected.year % 4 == 0 && expected.year % 100 != 0) || expected.year % 400 == 0;
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (++expected.day > lengths[expected.month - 1]) {
            expected.day = 1;
            if (++expected.month > 12) expected = {expected.year + 1, 1, 1};
        }
    }
    EXPECT_EQ(expected, (CivilDate{2300, 1, 1}));
}

TEST(CivilDateTest, utc_seconds_fall_on_their_day_before_the_epoch_too) {
    const struct {
        std::int64_t seconds;
        std::int64_t day;
    } cases[] = {
        {0, 0},
        {86399, 0},
        {86400, 1},
        {-1, -1},  // a second before the epoch is the last of 1969-12-31, not day 0
        {-86400, -1},
        {-86401, -2},
        {1798070400, 20811},  // 2026-12-24 00:00:00
        {1798156799, 20811},  // 2026-12-24 23:59:59
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() / 86400 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(DayOfUtcSeconds(c.seconds), c.day) << c.seconds;
}

TEST(CivilDateTest, parse_takes_exactly_a_real_date_from_1970_to_9999) {
    const struct {
        const char* text;
        std::optional<CivilDate> date;
    } cases[] = {
        {"2026-12-24", CivilDate{2026, 12, 24}},
        {"1970-01-01", CivilDate{1970, 1, 1}},
        {"9999-12-31", CivilDate{9999, 12, 31}},
        {"2000-02-29", CivilDate{2000, 2, 29}},
        {"2024-02-29", CivilDate{2024, 2, 29}},
        {"2100-02-29", std::nullopt},  // not a leap year
        {"2023-02-29", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-01-00", std::nullopt},
        {"1969-12-31", std::nullopt},  // before the first day
        {"0000-01-01", std::nullopt},
        {"2026-1-05", std::nullopt},   // digits missing
        {"2026-01-5", std::nullopt},
        {"2026-01-051", std::nullopt},
        {"20261224", std::nullopt},
        {"2026/12/24", std::nullopt},
        {"2026-12-24 ", std::nullopt},
        {" 2026-12-24", std::nullopt},
        {"+026-12-24", std::nullopt},
        {"2026-+1-24", std::nullopt},
        {"2026-12-2x", std::nullopt},
        {"", std::nullopt},
        {"12026-12-24", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text), c.date) << '"' << c.text << '"';
}

TEST(CivilDateTest, every_formatted_date_parses_back_to_itself) {
    for (std::int64_t day = 0; day <= DayNumber({9999, 12, 31}); day += 997) {
        const CivilDate date = DateOfDay(day);
        ASSERT_EQ(ParseDate(FormatDate(date)), date) << day;
    }
}

}  // namespace
