#include "platform/device/wall_clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {

namespace {

std::atomic<int64_t> g_shift{0};

// Division and remainder rounding toward minus infinity (ticks before 0001 stay sane).
int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t floor_mod(int64_t a, int64_t b) {
    return a - floor_div(a, b) * b;
}

// Days since 0000-03-01 of the proleptic Gregorian calendar: counting from March
// puts the leap day last, so a year's days follow one formula.
int64_t days_from_march_epoch(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floor_div(y, 400);
    const int64_t yoe = y - era * 400;                                   // 0..399
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // 0..365
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0..146096
    return era * 146097 + doe;
}

// 0001-01-01 counted from 0000-03-01.
const int64_t kDayZero = days_from_march_epoch(1, 1, 1);

// Ticks of the Unix epoch (1970-01-01 00:00) on this calendar.
const int64_t kUnixEpochTicks = (days_from_march_epoch(1970, 1, 1) - kDayZero) * kTicksPerDay;

}  // namespace

int64_t ticks_from_local(const LocalDateTime& t) {
    const int64_t days = days_from_march_epoch(t.year, t.month, t.day) - kDayZero;
    const int64_t secs = int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
    return days * kTicksPerDay + secs * kTicksPerSecond;
}

LocalDateTime local_from_ticks(int64_t ticks) {
    const int64_t days = floor_div(ticks, kTicksPerDay);
    const int64_t secs = floor_mod(ticks, kTicksPerDay) / kTicksPerSecond;

    // Back from days to the civil date (the inverse of days_from_march_epoch).
    const int64_t z = days + kDayZero;
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    out.weekday = static_cast<int>(floor_mod(days, 7));  // 0001-01-01 was a Monday
    return out;
}

int64_t local_now_ticks() {
    using namespace std::chrono;
    const int64_t since_epoch = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                                    system_clock::now().time_since_epoch())
                                    .count();
    const int64_t whole = floor_div(since_epoch, kTicksPerSecond);
    const int64_t fraction = since_epoch - whole * kTicksPerSecond;

    // The system's idea of local time (zone and daylight saving) for the whole second.
    std::time_t tt = static_cast<std::time_t>(whole);
    std::tm tm{};
    int64_t local;
    if (localtime_r(&tt, &tm)) {
        LocalDateTime lt{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec};
        // A leap second (tm_sec 60) is folded into the next minute by the arithmetic.
        local = ticks_from_local(lt);
    } else {
        local = kUnixEpochTicks + whole * kTicksPerSecond;  // no zone known: UTC
    }
    return local + fraction + g_shift.load();
}

LocalDateTime local_now() {
    return local_from_ticks(local_now_ticks());
}

void shift_wall_clock(double seconds) {
    if (!std::isfinite(seconds)) return;
    g_shift += static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
}

void reset_wall_clock() {
    g_shift = 0;
}

int64_t wall_clock_shift_ticks() {
    return g_shift.load();
}

}  // namespace eng
