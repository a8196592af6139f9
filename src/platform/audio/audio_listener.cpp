/*
 * Keeps one process-wide volume, clamped on every set, that AudioSource::effective_gain()
 * multiplies in.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>

namespace eng {

namespace {
float g_listener = 1;
}

float listener_volume() {
    return g_listener;
}

void set_listener_volume(float v) {
    g_listener = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace eng
