// The countdown label of the tournament screen: the time left until the fixed
// tournament start, as "tournament start after - HH:MM:SS" within the last 23 hours
// and as a count of days before that. Once the start has passed there is nothing
// left to count down to, and the label says the tournament is running (a negative
// span printed as a clock would read "- -12:-16:-03", its seconds counting up).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/device/wall_clock.h"

namespace eng {
class Text;
}

class Event_Timer : public eng::Behaviour {
  public:
    // The label.
    eng::Text* timerLabel = nullptr;
    // The tournament start (local), read from Start_Date_Text when the timer starts.
    eng::LocalDateTime startTime;
    // The tournament end (not used).
    eng::LocalDateTime endTime;

    // The start as the screen's settings write it.
    static constexpr const char* Start_Date_Text = "01/07/2019 00:00:01";
    // The device's culture writes the day before the month (en-IN: 1 July 2019).
    static constexpr bool Culture_Day_First = true;

    // Reads "dd/MM/yyyy HH:mm:ss" (or "MM/dd/yyyy HH:mm:ss" when not day_first);
    // false for text that is not such a valid date-time.
    static bool Parse_Date_Time(const std::string& text, bool day_first, eng::LocalDateTime* out);
    // The label once the start has passed.
    static constexpr const char* Running_Text = "tournament is running";

    // The label for a span of `span_ticks` (start minus now, 100 ns ticks).
    static std::string Label_For(int64_t span_ticks);

    // Reads the start date.
    void on_start() override;
    // Writes the label for the time left now.
    void on_frame() override;

  private:
    bool has_start_ = false;
};
