#include "home/Enable_Time_Lbl.h"

#include <cmath>
#include <cstdio>

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

const char* Enable_Time_Lbl::Timer_Key(std::string_view label_name) {
    if (label_name == "FreeCoin_TIMER_TXT1") return keys::FREECOIN_ENABLE_TIME;
    if (label_name == "FreeCoin_TIMER_TXT2") return keys::FREECOIN_ENABLE_TIME_2;
    if (label_name == "FreeCoin_TIMER_TXT3") return keys::FREECOIN_ENABLE_TIME_3;
    return nullptr;
}

std::string Enable_Time_Lbl::Format(float seconds_left) {
    if (!(seconds_left > 0)) return "";
    // Rounded as a whole before it is split, so that 59.6 s reads "01:00" and a
    // minute never shows ":60" for its last half second.
    const long total = std::lround(seconds_left);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

void Enable_Time_Lbl::on_frame() {
    const char* key = Timer_Key(object().name());
    secTimer = key ? eng::prefs().get_float(key) : 0.0f;
    minutes = std::floor(secTimer / 60.0f);
    seconds = std::fmod(secTimer, 60.0f);
    if (auto* label = object().get<eng::Text>()) label->set_text(Format(secTimer));
}
