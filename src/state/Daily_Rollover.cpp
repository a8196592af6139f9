#include "state/Daily_Rollover.h"

#include <cstdio>

#include "platform/device/wall_clock.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

Calendar_Day Local_Today() {
    // The game's clock, so a shifted clock (tests, scripts) moves the roll-over too.
    const eng::LocalDateTime now = eng::local_now();
    return {now.year, now.month, now.day};
}

long Day_Number(const Calendar_Day& d) {
    // Days from civil date (proleptic Gregorian), counting March as the first month.
    int y = d.year - (d.month <= 2 ? 1 : 0);
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long mp = (d.month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + d.day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int Weekday(const Calendar_Day& d) {
    // 1970-01-01 was a Thursday (3 counting from Monday = 0).
    long w = (Day_Number(d) + 3) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

const char* Day_Name(const Calendar_Day& d) {
    static const char* names[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
    return names[Weekday(d)];
}

std::string Date_Text(const Calendar_Day& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::optional<Calendar_Day> Parse_Date(const std::string& text) {
    Calendar_Day d;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &d.year, &d.month, &d.day, &tail) != 3)
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

namespace {
// The Monday that starts the date's week.
long week_start(const Calendar_Day& d) {
    return Day_Number(d) - Weekday(d);
}
}  // namespace

bool Daily_Rollover(eng::PrefStore& p, const Calendar_Day& today) {
    const std::string name = Day_Name(today);
    const std::optional<Calendar_Day> last = Parse_Date(p.get_string(keys::ACCEPT_DATE));
    const bool new_day = name != p.get_string(keys::ACCEPT_DAY) || (last && !(*last == today));
    if (!new_day) {
        if (!last) p.set_string(keys::ACCEPT_DATE, Date_Text(today));
        return false;
    }
    // Without a stored date, only the weekday tells: a roll-over into a Monday starts a week.
    const bool new_week = last ? week_start(*last) != week_start(today) : Weekday(today) == 0;
    p.set_string(keys::ACCEPT_DAY, name);
    p.set_string(keys::ACCEPT_DATE, Date_Text(today));
    p.set_int(keys::TOTAL_SPIN, 1);
    if (new_week) {
        p.set_int(keys::WEEKLY_HighScore, 0);
        p.set_int(keys::TEMP_WEEKLY_HighScore, 0);
    } else {
        p.set_int(keys::TEMP_WEEKLY_HighScore, p.get_int(keys::WEEKLY_HighScore));
    }
    p.set_int(keys::DAILY_HighScore, 0);
    return true;
}
