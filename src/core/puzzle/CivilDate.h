#pragma once
// Dates of the proleptic Gregorian calendar in UTC, counted as whole days since 1970-01-01. The daily
// puzzles and the streaks work on these day numbers, so every device and both builds agree on which
// day it is and on the puzzles that belong to it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31

    bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01 (negative before it); any year, no range check.
std::int64_t DayNumber(CivilDate date);
// The date of a day number: the inverse of DayNumber.
CivilDate DateOfDay(std::int64_t day);
// The UTC day a moment falls on; a moment before 1970 falls on a negative day, never on day 0.
std::int64_t DayOfUtcSeconds(std::int64_t secondsSinceEpoch);

// "YYYY-MM-DD", the year in four digits or more.
std::string FormatDate(CivilDate date);
// Exactly "YYYY-MM-DD" of a real date in the years 1970 to 9999; nothing for anything else.
std::optional<CivilDate> ParseDate(std::string_view text);
