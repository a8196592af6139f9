/*
 * Counts three cool-downs, stored as seconds left, down by the frame time and takes time spent
 * away off them. Pause and quit copy the stored timers into memory, write the moment to EXIT_TIME
 * and raise FOUCUS_SSS. The next frame that finds the flag at 1 lowers it and subtracts the
 * elapsed whole seconds from those copies before its normal countdown. Timers, moment and flag all
 * sit in the preference store, so a restart takes the same path once on_start has refilled the
 * copies.
 */
#include "home/Counter.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

namespace {

// The stored form marks its moment as local time in the two top bits.
constexpr uint64_t kLocalKind = uint64_t{2} << 62;
constexpr uint64_t kKindMask = uint64_t{3} << 62;
// The last tick of 9999-12-31: no stored moment lies beyond it.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// A reward's cool-down, seconds.
constexpr float kCoolDown = 3600.0f;

// The order must match timeLeft_BT_1 to timeLeft_BT_3, because Copy_Timers and Apply_Away_Time
// pair key and copy by index.
const char* const kTimerKeys[3] = {keys::FREECOIN_ENABLE_TIME, keys::FREECOIN_ENABLE_TIME_2,
                                   keys::FREECOIN_ENABLE_TIME_3};

}  // namespace

Counter* Counter::instance = nullptr;

Counter* Counter::Find() {
    if (instance) return instance;
    eng::Engine* e = eng::Engine::current();
    eng::Object* o = e ? e->find("SOUND") : nullptr;
    return o ? o->get<Counter>() : nullptr;
}

// The flag sets the sign bit, so the text is a negative number: 0 ticks become
// "-9223372036854775808".
std::string Counter::Encode_Exit_Time(int64_t ticks) {
    const uint64_t bits = static_cast<uint64_t>(ticks) | kLocalKind;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> Counter::Decode_Exit_Time(const std::string& text) {
    int64_t raw = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, raw);
    // The whole text must be one number; "12x" stops before the end and is refused.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(raw) & ~kKindMask);
    // Clearing two bits still leaves room for values up to about 4.6e18, above kMaxTicks, so the
    // range needs its own check.
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

void Counter::on_created() {
    // The "SOUND" object of a later scene is a copy that destroys itself; its
    // timers must not run a second time.
    if (!instance) instance = this;
}

void Counter::on_start() {
    if (instance != this) return;
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::One_Time_SET) == 0) {
        p.set_float(keys::FREECOIN_ENABLE_TIME, 0);
        p.set_int(keys::FOUCUS_SSS, 0);
        p.set_int(keys::One_Time_SET, 1);
    }
    Copy_Timers();
}

void Counter::on_frame() {
    if (instance != this) return;
    Apply_Away_Time();
    eng::Engine* e = eng::Engine::current();
    const float dt = e ? static_cast<float>(e->time().delta()) : 0.0f;
    eng::PrefStore& p = eng::prefs();
    for (const char* key : kTimerKeys) {
        const float left = p.get_float(key);
        // The last step may store a value just below zero, such as 0.01 - 0.016 = -0.006; the next
        // frame sets it to 0, so readers must test for <= 0.
        p.set_float(key, left > 0 ? left - dt : 0.0f);
    }
}

void Counter::Apply_Away_Time() {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::FOUCUS_SSS) != 1) return;
    // Lowered before the text is parsed, so an unreadable moment is reported once and not on every
    // frame.
    p.set_int(keys::FOUCUS_SSS, 0);
    const int64_t now = eng::local_now_ticks();
    CurrentDate = eng::local_from_ticks(now);
    const std::string stored = p.get_string(keys::EXIT_TIME);
    const std::optional<int64_t> left_at = Decode_Exit_Time(stored);
    if (!left_at) {
        // A damaged save must neither crash nor hand out time.
        std::clog << "[timers] EXIT_TIME \"" << stored << "\" is no date-time; no away time\n";
        return;
    }
    const double elapsed = static_cast<double>(now - *left_at) / eng::kTicksPerSecond;
    // Fractions of a second away are dropped: 90.7 s takes 90 off, and 3600 becomes 3510.
    const float whole = static_cast<float>(std::trunc(elapsed));
    float* copies[3] = {&timeLeft_BT_1, &timeLeft_BT_2, &timeLeft_BT_3};
    for (int k = 0; k < 3; ++k) {
        if (*copies[k] <= 0) continue;
        const float left = *copies[k] - whole;
        *copies[k] = left;
        // Only the stored value stops at zero: 600 s left after 900 s away gives a copy of -300
        // and a stored 0.
        p.set_float(kTimerKeys[k], left > 0 ? left : 0.0f);
    }
    std::clog << "Sec Diff : " << elapsed << "\n";
    std::clog << "Min Diff : " << elapsed / 60.0 << "\n";
}

void Counter::Copy_Timers() {
    eng::PrefStore& p = eng::prefs();
    timeLeft_BT_1 = p.get_float(kTimerKeys[0]);
    timeLeft_BT_2 = p.get_float(kTimerKeys[1]);
    timeLeft_BT_3 = p.get_float(kTimerKeys[2]);
}

void Counter::Record_Exit_Time() {
    eng::PrefStore& p = eng::prefs();
    // A second pause before the next frame keeps the first moment: the away time
    // not yet taken off runs from there.
    if (p.get_int(keys::FOUCUS_SSS) != 0) return;
    // The moment is written before the flag, so a raised flag has an EXIT_TIME to go with it.
    p.set_string(keys::EXIT_TIME, Encode_Exit_Time(eng::local_now_ticks()));
    p.set_int(keys::FOUCUS_SSS, 1);
}

void Counter::on_app_paused() {
    if (instance != this) return;
    Copy_Timers();
    Record_Exit_Time();
    eng::ProgressDialog::hide();
    std::clog << "GAME PAUSE : True\n";
}

void Counter::on_app_resumed() {
    if (instance != this) return;
    Copy_Timers();
    std::clog << "GAME PAUSE : False\n";
}

void Counter::on_app_quit() {
    if (instance != this) return;
    Copy_Timers();
    Record_Exit_Time();
}

void Counter::on_destroyed() {
    // A duplicate being destroyed must leave the surviving keeper registered.
    if (instance == this) instance = nullptr;
}

void Counter::FreeCoin_Disable() {
    eng::prefs().set_float(keys::FREECOIN_ENABLE_TIME, kCoolDown);
}

void Counter::FreeCoin_Disable_2() {
    eng::prefs().set_float(keys::FREECOIN_ENABLE_TIME_2, kCoolDown);
}

void Counter::FreeCoin_Disable_3() {
    eng::prefs().set_float(keys::FREECOIN_ENABLE_TIME_3, kCoolDown);
}
