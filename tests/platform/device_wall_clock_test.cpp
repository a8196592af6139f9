#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "platform/device/wall_clock.h"

using namespace eng;

namespace {

// Days from 1970-01-01 to a date, and the tick count of that epoch on our
// calendar (100 ns since 0001-01-01), so the table's days are easy to check by hand.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;

struct ClockGuard {
    ~ClockGuard() { reset_wall_clock(); }
};

}  // namespace

TEST(WallClock, ConvertsCalendarDatesToTicksAndBackExactly) {
    struct Case {
        const char* name;
        LocalDateTime when;
        int64_t ticks;
        int weekday;  // 0 = Monday
    };
    const int64_t day = kTicksPerDay, sec = kTicksPerSecond;
    const std::vector<Case> cases = {
        {"the first day", {1, 1, 1, 0, 0, 0}, 0, 0},
        {"the first day, one second before midnight", {1, 1, 1, 23, 59, 59}, 86'399 * sec, 0},
        {"the Unix epoch", {1970, 1, 1, 0, 0, 0}, kEpochTicks, 3},
        {"1900 is not a leap year: 28 Feb", {1900, 2, 28, 0, 0, 0}, kEpochTicks - 25'509 * day, 2},
        {"1900 is not a leap year: 1 Mar", {1900, 3, 1, 0, 0, 0}, kEpochTicks - 25'508 * day, 3},
        {"2000 is a leap year: 29 Feb",
         {2000, 2, 29, 12, 0, 0},
         kEpochTicks + 11'016 * day + 43'200 * sec,
         1},
        {"2000: 1 Mar", {2000, 3, 1, 0, 0, 0}, kEpochTicks + 11'017 * day, 2},
        {"2024 leap day", {2024, 2, 29, 0, 0, 0}, kEpochTicks + 19'782 * day, 3},
        {"new year 2026", {2026, 1, 1, 0, 0, 0}, kEpochTicks + 20'454 * day, 3},
        {"a summer afternoon in 2026",
         {2026, 7, 15, 13, 45, 30},
         kEpochTicks + 20'649 * day + (13 * 3600 + 45 * 60 + 30) * sec,
         2},
        {"the last day of 9999", {9999, 12, 31, 0, 0, 0}, 3'155'378'112'000'000'000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ticks_from_local(c.when), c.ticks);
        LocalDateTime back = local_from_ticks(c.ticks);
        EXPECT_EQ(back, c.when);
        EXPECT_EQ(back.weekday, c.weekday);
        // Anywhere inside the second reads as that second.
        EXPECT_EQ(local_from_ticks(c.ticks + sec - 1), c.when);
    }
}

TEST(WallClock, EveryDayOfFourCenturiesRoundTripsAndFollowsTheDayBefore) {
    // 1900-03-01 to 2300-03-01: the century rules (1900, 2100, 2200 common; 2000 leap).
    int64_t t = ticks_from_local({1900, 3, 1, 0, 0, 0});
    const int64_t end = ticks_from_local({2300, 3, 1, 0, 0, 0});
    LocalDateTime prev = local_from_ticks(t - kTicksPerDay);
    int leap_days = 0;
    for (; t < end; t += kTicksPerDay) {
        LocalDateTime d = local_from_ticks(t);
        ASSERT_EQ(ticks_from_local(d), t);
        ASSERT_EQ(d.weekday, (prev.weekday + 1) % 7);
        const bool next_day_same_month = d.month == prev.month && d.day == prev.day + 1;
        const bool new_month = d.day == 1 && (d.month == prev.month % 12 + 1);
        ASSERT_TRUE(next_day_same_month || new_month) << d.year << "-" << d.month << "-" << d.day;
        if (d.month == 2 && d.day == 29) ++leap_days;
        prev = d;
    }
    // 100 leap years in 400 years, minus 1900 (before the range), 2100 and 2200: 97.
    EXPECT_EQ(leap_days, 97);
}

TEST(WallClock, NowIsTheSystemsLocalTime) {
    ClockGuard guard;
    reset_wall_clock();
    std::time_t sys = std::time(nullptr);
    std::tm tm{};
    localtime_r(&sys, &tm);
    const int64_t system_local = ticks_from_local(
        {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    const int64_t ours = local_now_ticks();
    // Read a moment apart: the same local time give or take a few seconds, never
    // an hour's zone difference.
    EXPECT_GE(ours, system_local);
    EXPECT_LT(ours - system_local, 5 * kTicksPerSecond);
}

TEST(WallClock, ShiftMovesTheClockTheGameReadsAndResetTakesItAway) {
    ClockGuard guard;
    reset_wall_clock();
    const int64_t before = local_now_ticks();
    shift_wall_clock(86'400);
    shift_wall_clock(-3'600.5);
    EXPECT_EQ(wall_clock_shift_ticks(),
              86'400 * kTicksPerSecond - 3'600 * kTicksPerSecond - kTicksPerSecond / 2);
    const int64_t shifted = local_now_ticks();
    const int64_t moved = shifted - before - wall_clock_shift_ticks();
    EXPECT_GE(moved, 0);
    EXPECT_LT(moved, 5 * kTicksPerSecond);

    // The calendar follows: a shift of whole days lands on the next date.
    reset_wall_clock();
    EXPECT_EQ(wall_clock_shift_ticks(), 0);
    const LocalDateTime today = local_now();
    shift_wall_clock(2 * 86'400.0);
    const LocalDateTime later = local_now();
    const int64_t days = (ticks_from_local({later.year, later.month, later.day}) -
                          ticks_from_local({today.year, today.month, today.day})) /
                         kTicksPerDay;
    // Two days on (three if midnight passed between the two reads).
    EXPECT_TRUE(days == 2 || days == 3) << days;
    EXPECT_EQ(later.weekday, (today.weekday + days) % 7);

    reset_wall_clock();
    EXPECT_LT(local_now_ticks() - before, 5 * kTicksPerSecond);
}
