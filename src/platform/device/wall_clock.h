// The local calendar the game reads for every date and time of day (daily
// rewards, free-coin countdowns, the day roll-over). It is the system clock's
// local time plus a process-wide shift, so tests and scripts can move the clock
// the game sees without touching the machine's.
//
// Ticks are 100 ns steps since 0001-01-01 00:00 of the local calendar (no time
// zone is attached: two ticks values subtract to a duration only because both
// are local). The conversions are exact proleptic-Gregorian arithmetic.
#pragma once

#include <cstdint>

namespace eng {

// 100 ns ticks in one second.
constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks in one day.
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// A moment of the local calendar, to the second.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 = Monday .. 6 = Sunday (filled in by local_from_ticks)
    // Same calendar moment (the weekday follows from the date and is not compared).
    bool operator==(const LocalDateTime& o) const {
        return year == o.year && month == o.month && day == o.day && hour == o.hour &&
               minute == o.minute && second == o.second;
    }
};

// Now on the local calendar, shift included, in ticks.
int64_t local_now_ticks();
// Now on the local calendar, shift included.
LocalDateTime local_now();
// The calendar moment of a tick count (rounded down to the second).
LocalDateTime local_from_ticks(int64_t ticks);
// The tick count of a calendar moment (its weekday is ignored).
int64_t ticks_from_local(const LocalDateTime& t);

// Moves the clock the game reads by `seconds` more (negative goes back).
void shift_wall_clock(double seconds);
// Takes the shift away again.
void reset_wall_clock();
// The shift in effect, in ticks.
int64_t wall_clock_shift_ticks();

}  // namespace eng
