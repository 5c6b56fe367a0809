/*
 * Converts between calendar dates, day numbers counted from 1970-01-01, and text. DayNumber and
 * DateOfDay are inverses: both move the date onto a count from 0000-03-01, split it into 400-year
 * eras of equal length and do the rest on non-negative remainders. FloorDiv keeps those remainders
 * non-negative for dates before the epoch. The calendar arithmetic does no range checks; only
 * ParseDate validates what it returns.
 */
#include "core/puzzle/CivilDate.h"

namespace {

constexpr int MIN_YEAR = 1970;
constexpr int MAX_YEAR = 9999;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
// Day 0 (1970-01-01) counted from 0000-03-01, the start of the 400-year era the counting uses.
constexpr std::int64_t EPOCH_SHIFT = 719468;
constexpr std::int64_t DAYS_PER_ERA = 146097;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return DAYS[month - 1];
}

// Integer division rounding towards negative infinity.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

void AppendPadded(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The value of `count` decimal digits at `at`, or -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Years are counted from March, so the leap day ends a year and the month lengths repeat in a
// five-month pattern that a linear formula captures.
std::int64_t DayNumber(CivilDate date) {
    // January and February belong to the year that began the March before: 1970-01-01 becomes year
    // 1969, era 4, yearOfEra 369, day 306, which comes to day 0.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    // The days before a month that starts at March: April (1) gives 155 / 5 = 31, the length of
    // March.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DAYS_PER_ERA + dayOfEra - EPOCH_SHIFT;
}

CivilDate DateOfDay(std::int64_t day) {
    const std::int64_t shifted = day + EPOCH_SHIFT;
    const std::int64_t era = FloorDiv(shifted, DAYS_PER_ERA);
    const std::int64_t dayOfEra = shifted - era * DAYS_PER_ERA;
    // Takes out the leap days so that 365 divides evenly. The last term matters only on an era's
    // final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1)};
}

std::int64_t DayOfUtcSeconds(std::int64_t secondsSinceEpoch) { return FloorDiv(secondsSinceEpoch, SECONDS_PER_DAY); }

std::string FormatDate(CivilDate date) {
    std::string out;
    if (date.year < 0) {
        out += '-';
        AppendPadded(out, -date.year, 4);
    } else {
        AppendPadded(out, date.year, 4);
    }
    out += '-';
    AppendPadded(out, date.month, 2);
    out += '-';
    AppendPadded(out, date.day, 2);
    return out;
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // The length check above keeps these reads inside the text, and the -1 for a non-digit fails
    // the range checks below.
    const CivilDate date{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
    if (date.year < MIN_YEAR || date.year > MAX_YEAR || date.month < 1 || date.month > 12) return std::nullopt;
    // DaysInMonth indexes its table by month, so the month has to be checked first. 2100-02-29 is
    // refused, as 2100 is no leap year.
    if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}
