/*
 * Turns a POSIX TZ string into two yearly changes, then tells which of two offsets holds at a
 * given UTC second. Parsing moves one Reader from left to right over the string: name, offset, a
 * second name with an optional offset, then the two change rules, each step consuming what it
 * recognises. changes_[0] carries the standard offset and changes_[1] the daylight offset, since
 * each change stores the offset in force before it. utc_offset dates both changes in the year of
 * the second asked about and picks the offset by which side of them it falls on.
 */
#include "platform/zone_rule.h"

#include "platform/civil_time.h"

#include <algorithm>
#include <optional>

namespace vorlund::platform {

namespace {

constexpr std::int64_t seconds_per_hour = 3600;
constexpr std::int64_t seconds_per_day = 86400;
// The daylight time rules the C library falls back on when a string names
// a daylight zone without them.
constexpr int default_start_month = 3;
constexpr int default_start_week = 2;
constexpr int default_end_month = 11;
constexpr int default_end_week = 1;

class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    // Past the end this gives '\0', which is no letter, digit or sign, so the scanning loops stop
    // there without a length check of their own.
    char peek(std::size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : '\0'; }
    bool at_end() const { return rest_.empty(); }
    void skip(std::size_t count = 1) { rest_.remove_prefix(std::min(count, rest_.size())); }
    bool take(char c) {
        if (peek() != c) return false;
        skip();
        return true;
    }

    // Decimal digits, as strtoul reads them (saturating rather than
    // overflowing); nothing when there are none.
    std::optional<std::uint64_t> number() {
        if (!is_digit(peek())) return std::nullopt;
        constexpr std::uint64_t saturated = 1'000'000'000;
        std::uint64_t value = 0;
        while (is_digit(peek())) {
            // The cap is applied after each digit, so the product stays near ten thousand million
            // at most. It also keeps the later hours * 3600 within 64 bits.
            value = std::min(saturated, value * 10 + static_cast<std::uint64_t>(peek() - '0'));
            skip();
        }
        return value;
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
    static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

private:
    std::string_view rest_;
};

// "EST" or "<+0330>": at least three letters, or three letters, digits or
// signs within angle brackets.
bool take_name(Reader& reader) {
    // The length is measured by peeking and skipped only once the name is accepted, so a refused
    // name leaves the reader where it was.
    std::size_t length = 0;
    while (Reader::is_letter(reader.peek(length))) ++length;
    if (length >= 3) {
        reader.skip(length);
        return true;
    }
    if (reader.peek() != '<') return false;
    length = 1;
    const auto in_brackets = [](char c) { return Reader::is_letter(c) || Reader::is_digit(c) || c == '+' || c == '-'; };
    while (in_brackets(reader.peek(length))) ++length;
    // Length counts the opening bracket, hence the minus one: for "<+0330>" it stops at 6, five
    // characters are inside, and 7 are skipped.
    if (reader.peek(length) != '>' || length - 1 < 3) return false;
    reader.skip(length + 1);
    return true;
}

// "hh[:mm[:ss]]", each part taken as far as it reads; nothing when the
// hours do not.
struct ClockParts {
    std::uint64_t hours;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
};

std::optional<ClockParts> take_clock(Reader& reader) {
    const auto hours = reader.number();
    if (!hours) return std::nullopt;
    ClockParts parts{*hours};
    for (std::uint64_t* part : {&parts.minutes, &parts.seconds}) {
        // A colon is taken only with a digit behind it, so number() below has a value to give; in
        // "5:" the colon stays unread and the minutes stay 0.
        if (reader.peek() != ':' || !Reader::is_digit(reader.peek(1))) break;
        reader.skip();
        *part = *reader.number();
    }
    return parts;
}

// A sign (none: west, as in "EST5") and an offset; seconds east of UTC.
std::optional<std::int64_t> take_offset(Reader& reader) {
    // POSIX counts offsets west of Greenwich as positive, the reverse of the result here: "EST5"
    // gives -18000, "CET-1" gives 3600 and "<+0330>-3:30" gives 12600.
    const std::int64_t sign = reader.peek() == '-' ? 1 : -1;
    if (reader.peek() == '-' || reader.peek() == '+') reader.skip();
    const auto clock = take_clock(reader);
    if (!clock) return std::nullopt;
    const auto clamped = [](std::uint64_t value, std::uint64_t most) {
        return static_cast<std::int64_t>(std::min(value, most));
    };
    return sign * (clamped(clock->seconds, 59) + clamped(clock->minutes, 59) * 60 +
                   clamped(clock->hours, 24) * seconds_per_hour);
}

bool starts_offset(char c) { return c == '+' || c == '-' || Reader::is_digit(c); }

}  // namespace

// Nested in ZoneRule because Change is private to it. A false result stops the parsing of the
// rules, but what was already stored in the change stays in use.
struct ZoneRule::ChangeReader {
    // "Jn", "n" or "Mm.w.d", then "/time"; the day parts read before a
    // fault stay, as they do in the C library.
    static bool take(Reader& reader, Change& change, bool into_daylight) {
        reader.take(',');
        if (!take_day(reader, change, into_daylight)) return false;
        if (!reader.at_end() && reader.peek() != '/' && reader.peek() != ',') return false;
        if (!reader.take('/')) {
            change.seconds = 2 * seconds_per_hour;
            return true;
        }
        if (reader.at_end()) return false;
        const std::int64_t sign = reader.take('-') ? -1 : 1;
        // Text after the slash that is no number counts as 02:00, the same as no slash at all.
        // Hours are not limited to 24 here, unlike in an offset, and may be negative.
        const ClockParts clock = take_clock(reader).value_or(ClockParts{2});
        change.seconds =
            sign * static_cast<std::int64_t>(clock.hours * seconds_per_hour + clock.minutes * 60 + clock.seconds);
        return true;
    }

    static bool take_day(Reader& reader, Change& change, bool into_daylight) {
        if (reader.peek() == 'J' || Reader::is_digit(reader.peek())) return take_day_of_year(reader, change);
        if (reader.peek() == 'M') return take_month_week_day(reader, change);
        if (!reader.at_end()) return false;
        // With the text used up, as after "CET-1CEST", both changes come here: the second Sunday
        // of March and the first Sunday of November, at 02:00 each.
        change.day_kind = Change::Day::month_week_day;
        change.month = into_daylight ? default_start_month : default_end_month;
        change.week = into_daylight ? default_start_week : default_end_week;
        change.day = 0;
        return true;
    }

    static bool take_day_of_year(Reader& reader, Change& change) {
        const bool julian = reader.take('J');
        change.day_kind = julian ? Change::Day::julian : Change::Day::from_zero;
        const auto day = reader.number();
        // "Jn" runs from 1 to 365 and a plain "n" from 0 to 365. The kind is already stored when
        // this refuses the day.
        if (!day || *day > 365 || (julian && *day == 0)) return false;
        change.day = static_cast<int>(*day);
        return true;
    }

    static bool take_month_week_day(Reader& reader, Change& change) {
        reader.skip();
        const auto month = reader.number();
        // An absent part makes each later one absent too, so testing day alone in the check below
        // covers all three: "M3.5" has a week but no day and is refused.
        const auto week = month && reader.take('.') ? reader.number() : std::nullopt;
        const auto day = week && reader.take('.') ? reader.number() : std::nullopt;
        if (!day || *month < 1 || *month > 12 || *week < 1 || *week > 5 || *day > 6) return false;
        // The kind is set only after the ranges have passed. utc_second_in relies on that: a month
        // of 0 would index the table of days before its start.
        change.day_kind = Change::Day::month_week_day;
        change.month = static_cast<int>(*month);
        change.week = static_cast<int>(*week);
        change.day = static_cast<int>(*day);
        return true;
    }
};

ZoneRule ZoneRule::parsed(std::string_view text) {
    Reader reader(text);
    // The first zone must have an offset, so a bare name such as "EST" gives the default rule,
    // whose offsets are both 0.
    if (!take_name(reader) || !starts_offset(reader.peek())) return {};
    const auto standard = take_offset(reader);
    if (!standard) return {};
    ZoneRule rule;
    rule.changes_[0].offset = *standard;
    if (reader.at_end()) {
        // With equal offsets the dates of the changes no longer matter: utc_offset gives the same
        // answer on either side.
        rule.changes_[1].offset = *standard;
        return rule;
    }
    if (take_name(reader)) {
        // A daylight zone without its own offset is one hour east of standard: "EST5EDT" gives
        // -18000 and -14400.
        rule.changes_[1].offset = take_offset(reader).value_or(*standard + seconds_per_hour);
    }
    if (ChangeReader::take(reader, rule.changes_[0], true)) ChangeReader::take(reader, rule.changes_[1], false);
    return rule;
}

std::int64_t ZoneRule::utc_offset(std::int64_t utc_second) const {
    const int year = civil_time(utc_second).year;
    const std::int64_t start = changes_[0].utc_second_in(year);
    const std::int64_t end = changes_[1].utc_second_in(year);
    // Southern zones begin daylight time late in the year and end it in
    // the next.
    const bool daylight = start > end ? utc_second < end || utc_second >= start
                                      : utc_second >= start && utc_second < end;
    return changes_[daylight ? 1 : 0].offset;
}

namespace {

constexpr int days_before_month[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Zeller's congruence: 0 for Sunday.
int weekday_of_first(int year, int month) {
    const int shifted_month = (month + 9) % 12 + 1;
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the counted year.
    const int march_year = month <= 2 ? year - 1 : year;
    const int century = march_year / 100;
    const int in_century = march_year % 100;
    const int weekday =
        ((26 * shifted_month - 2) / 10 + 1 + in_century + in_century / 4 + century / 4 - 2 * century) % 7;
    // The remainder keeps the sign of a negative sum. March 2024 sums to -2, which becomes 5, a
    // Friday.
    return weekday < 0 ? weekday + 7 : weekday;
}

// The w-th given weekday of the month (the fifth: the last), in days from
// the first of January.
std::int64_t month_week_day(int year, int month, int week, int weekday) {
    const int* before = days_before_month[is_leap_year(year) ? 1 : 0];
    const int days_in_month = before[month] - before[month - 1];
    int day = weekday - weekday_of_first(year, month);
    if (day < 0) day += 7;
    // Day counts from 0, so it must stay below the month's length; week 5 then stops at the last
    // such weekday. For M3.5.0 in 2024 it goes 2, 9, 16, 23, 30: 31 March.
    for (int later = 1; later < week && day + 7 < days_in_month; ++later) day += 7;
    return before[month - 1] + day;
}

}  // namespace

std::int64_t ZoneRule::Change::utc_second_in(int year) const {
    // The C library counts the years up to 1970 from the epoch itself.
    std::int64_t days = year > 1970 ? days_to_year(year) : 0;
    switch (day_kind) {
    // "Jn" never counts 29 February, so J60 is 1 March in every year; in a leap year the days from
    // 60 on move up by one.
    case Day::julian: days += day - 1 + (day >= 60 && is_leap_year(year) ? 1 : 0); break;
    case Day::from_zero: days += day; break;
    case Day::month_week_day: days += month_week_day(year, month, week, day); break;
    }
    // The change time is local, so the offset in force before it is subtracted: 02:00 at offset
    // 3600 and 03:00 at offset 7200 are both 01:00 UTC.
    return days * seconds_per_day - offset + seconds;
}

}  // namespace vorlund::platform
