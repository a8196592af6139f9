// The daily roll-over of the home scene: a new day grants one free spin and clears
// the day's best; a new week also clears the weekly total.
//
// The day's weekday name is kept in "ACCEPT_DAY" as before. Comparing names alone
// misses a return on the same weekday a week later (no spin, yesterday's best kept)
// and carries the weekly total into the next week when the player skips Monday. So
// the date of the roll-over is kept too ("ACCEPT_DATE"): the day rolls over when the
// name or the date changes, and the week when the two dates lie in different
// Monday-to-Sunday weeks. A save without the date (older versions) falls back to
// the name rule once and learns the date.
#pragma once

#include <optional>
#include <string>

namespace eng {
class PrefStore;
}

// A day of the local calendar.
struct Calendar_Day {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const Calendar_Day&) const = default;
};

// Today in the device's local time.
Calendar_Day Local_Today();
// 0 = Monday .. 6 = Sunday.
int Weekday(const Calendar_Day& d);
// "Monday" .. "Sunday".
const char* Day_Name(const Calendar_Day& d);
// "2026-11-02", as stored in "ACCEPT_DATE".
std::string Date_Text(const Calendar_Day& d);
// The day a date text names, or nothing for a text that is not a valid date.
std::optional<Calendar_Day> Parse_Date(const std::string& text);
// Days since 1970-01-01 (negative before).
long Day_Number(const Calendar_Day& d);

// Rolls over when today is another day than the last roll-over; true when it did.
bool Daily_Rollover(eng::PrefStore& p, const Calendar_Day& today);
