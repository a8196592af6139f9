/*
 * Tracks the fullscreen state: a request is recorded only after the hook, if any, accepts it,
 * while a report is stored without calling the hook.
 */
#include "platform/device/display_mode.h"

#include <utility>

namespace eng {

namespace {
bool g_fullscreen = false;
}  // namespace

void set_fullscreen_hook(FullscreenHook hook) {
    set_service(&Services::fullscreen, std::move(hook));
}

bool set_fullscreen(bool on) {
    const FullscreenHook& hook = services().fullscreen;
    if (hook && !hook(on)) return false;
    g_fullscreen = on;
    return true;
}

bool fullscreen() {
    return g_fullscreen;
}

void report_fullscreen(bool on) {
    g_fullscreen = on;
}

}  // namespace eng
