/*
 * Redraws the wind speed on a timer that re-arms itself, while the frame step writes the current
 * value to the text.
 */
#include "flight/Wind_Script.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"

std::string Wind_Script::Wind_Text(float speed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f KM/H", speed);
    return buf;
}

void Wind_Script::on_start() {
    // Drawing a speed at once keeps the read-out from showing 0 until the first timer fires.
    ChangeWind();
    const bool mirrored = eng::random().range(0, 2) == 1;
    if (Wind_Arrow) Wind_Arrow->set_local_scale({mirrored ? -1.0f : 1.0f, 1, 1});
}

void Wind_Script::ChangeWind() {
    eng::Random& rng = eng::random();
    changeSpeed = rng.range(minChangeSpeed, maxChangeSpeed);
    const double next = rng.range(minChangeTime, maxChangeTime);
    // Each call schedules another, so an extra call from elsewhere would start a second chain
    // beside the first.
    eng::Engine::current()->scheduler().add_timer(
        *this, [this] { ChangeWind(); }, next, 0);
}

void Wind_Script::on_frame() {
    if (auto* t = object().get<eng::Text>()) t->set_text(Wind_Text(changeSpeed));
}
