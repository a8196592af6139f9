/*
 * Turns an object's name into the text its label should show now. Each frame the label passes its
 * object's name to a chain of comparisons, which reads the matching stored value or game statistic
 * and formats it. The result reaches the text component on the same object if it differs from what
 * is there. No state is kept between frames, so a changed value shows at the next frame.
 */
#include "presentation/TEXT_Update_LBL.h"

#include <cmath>
#include <cstdio>

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"
#include "state/kite_stats.h"
#include "state/play_flags.h"

namespace {

std::string num(long v) {
    return std::to_string(v);
}

// A whole number of at least two digits, the fraction dropped.
std::string two_digits(double v) {
    // The buffer holds the longest 64-bit long, 20 characters with its sign, and the closing zero.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", static_cast<long>(v));
    return buf;
}

}  // namespace

// For 125.7 seconds, the minutes are floor(2.095) = 2 and the rest is 5.7, cut to 5, giving
// "02:05". Cutting instead of rounding keeps 59.9 at "00:59". From 100 minutes on the first part
// simply grows wider.
std::string TEXT_Update_LBL::Clock(float seconds) {
    double t = seconds;
    return two_digits(std::floor(t / 60)) + ":" + two_digits(std::fmod(t, 60.0));
}

// On an unknown name it returns false and leaves *out untouched. On a match it writes through out
// unchecked, so out must not be null.
bool TEXT_Update_LBL::Text_For(const std::string& n, std::string* out) {
    eng::PrefStore& p = eng::prefs();
    if (n == "TotalCoin_TXT") {
        *out = num(p.get_int(keys::TOTAL_COIN));
    } else if (n == "LVL_NO_TXT") {
        *out = p.get_int(keys::MODE_SELECT) == 1 ? "Quick Mode"
                                                 : "LEVEL - " + num(p.get_int(keys::LVL_NO));
    } else if (n == "LVL_NO_TXT_GAMEPLAY") {
        *out = num(p.get_int(keys::LVL_NO));
    } else if (n == "ModeName_TXT") {
        *out = p.get_int(keys::IND_PAK_MODE_SELECT) == 1 ? "INDIA" : "PAKISTAN";
    } else if (n == "CAM_VIEW_TXT") {
        *out = "CAM - " + num(p.get_int(keys::SCENE_NO));
    } else if (n == "TotalTime_TXT") {
        *out = Clock(PlayFlags::timeCount) + "<size=60>min</size>";
    } else if (n == "KiteCut_TXT") {
        *out = num(KiteStats::TotalKite_Cutting);
        // Mode 1 shows the bare count, such as "7"; other modes add the target, as in "7/10".
        if (p.get_int(keys::MODE_SELECT) != 1) *out += "/" + num(KiteStats::Kite_LVL_Target);
    } else if (n == "EarnCoin_TXT") {
        *out = num(PlayFlags::LVL_Earn_Coin);
    } else if (n == "Kite_Target_Info") {
        *out = num(KiteStats::Kite_LVL_Target) + " <size=60>Kite Cut</size>";
    } else if (n == "Time_Target_Info") {
        *out = Clock(PlayFlags::timeLeft) + " <size=60>min</size>";
    } else if (n == "HighScore_TXT") {
        *out = num(p.get_int(keys::Mode_1_HighScore));
    } else if (n == "UserName_TXT") {
        *out = p.get_string(keys::User_Name);
    } else if (n == "TOTAL_SPIN_TXT") {
        *out = "FREE SPIN - " + num(p.get_int(keys::TOTAL_SPIN));
    } else if (n == "TOTAL_SPIN_NOTIFY_TXT") {
        *out = num(p.get_int(keys::TOTAL_SPIN));
    } else {
        return false;
    }
    return true;
}

void TEXT_Update_LBL::on_frame() {
    eng::Text* t = object().get<eng::Text>();
    if (!t) return;
    std::string s;
    // Comparing first avoids setting an unchanged text every frame.
    if (Text_For(object().name(), &s) && s != t->text()) t->set_text(std::move(s));
}
