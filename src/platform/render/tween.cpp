#include "platform/render/tween.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace eng {

float ease_in_out_sine(float t) {
    t = clamp01(t);
    return 0.5f - 0.5f * std::cos(t * kPi);
}

void PulseTween::capture_base() {
    if (has_base_) return;
    base_scale_ = object().local_scale();
    has_base_ = true;
}

void PulseTween::play() {
    capture_base();
    playing_ = true;
}

void PulseTween::pause() {
    playing_ = false;
}

void PulseTween::kill() {
    playing_ = false;
    phase_ = 0;
    factor_ = 1;
    if (has_base_) object().set_local_scale(base_scale_);
    // The next play takes the scale the object has then as its rest scale.
    has_base_ = false;
}

void PulseTween::on_start() {
    if (play_on_start) play();
}

void PulseTween::on_frame() {
    if (!playing_) return;
    Engine* e = Engine::current();
    const double dt = e ? e->time().delta() : 0.0;
    const double half = duration > 0 ? duration : 1e-3;
    phase_ = std::fmod(phase_ + dt, 2 * half);
    // Up for one duration, back down for the next: a yoyo eased at both turns.
    const double up = phase_ < half ? phase_ / half : 2 - phase_ / half;
    factor_ = 1 + (to_scale - 1) * ease_in_out_sine(static_cast<float>(up));
    object().set_local_scale(base_scale_ * factor_);
}

}  // namespace eng
