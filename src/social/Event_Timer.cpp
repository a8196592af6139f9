/*
 * Counts down to a fixed local start time. on_start parses the date once, and on_frame turns the
 * difference between that start and the present, in ticks, into the label text. If the date does
 * not parse, has_start_ stays false and the label is left untouched.
 */
#include "social/Event_Timer.h"

#include <cstdio>
#include <iostream>

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace {

constexpr int64_t kTicksPerMinute = eng::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr const char* kLead = "tournament start after - ";

// At least two digits (the span is never negative here).
std::string two_digits(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

}  // namespace

bool Event_Timer::Parse_Date_Time(const std::string& text, bool day_first,
                                  eng::LocalDateTime* out) {
    int a = 0, b = 0, y = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "01/07/2019 00:00:01" gives exactly 6 conversions, while
    // one more character gives 7 and is refused. The output is written only after every range
    // check has passed.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &a, &b, &y, &h, &mi, &s, &tail) != 6)
        return false;
    const int day = day_first ? a : b;
    const int month = day_first ? b : a;
    if (y < 1 || y > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(y, month) ||
        h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    eng::LocalDateTime t;
    t.year = y;
    t.month = month;
    t.day = day;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    *out = eng::local_from_ticks(eng::ticks_from_local(t));  // fills in the weekday
    return true;
}

// A span of 23 h 59 min 59 s still shows a clock, 23:59:59, while 25 hours truncates to one day
// and reads "1 Days". A span of zero shows 00:00:00, since only a negative one counts as running.
std::string Event_Timer::Label_For(int64_t span) {
    if (span < 0) return Running_Text;
    // Whole hours and days are truncated toward zero.
    if (span / kTicksPerHour <= 23) {
        return kLead + two_digits(span / kTicksPerHour % 24) + ":" +
               two_digits(span / kTicksPerMinute % 60) + ":" +
               two_digits(span / eng::kTicksPerSecond % 60);
    }
    return kLead + std::to_string(span / eng::kTicksPerDay) + " Days ";
}

void Event_Timer::on_start() {
    has_start_ = Parse_Date_Time(Start_Date_Text, Culture_Day_First, &startTime);
    if (!has_start_)
        std::clog << "[tournament] the start date " << Start_Date_Text << " is no date\n";
}

void Event_Timer::on_frame() {
    if (!timerLabel || !has_start_) return;
    std::string s = Label_For(eng::ticks_from_local(startTime) - eng::local_now_ticks());
    if (s != timerLabel->text()) timerLabel->set_text(std::move(s));
}
