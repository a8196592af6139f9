/*
 * Derives the alpha from game time alone and writes it each frame, with a fixed colour, to the
 * image or text on this object.
 */
#include "flight/Image_Open_Close.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

float Image_Open_Close::Alpha_At(double t) {
    // A triangle wave: t = 3.25 leaves 1.25, which is 0.25 from the peak at 1, so alpha is 0.75.
    return static_cast<float>(1 - std::fabs(std::fmod(t, 2.0) - 1));
}

void Image_Open_Close::on_frame() {
    const float a = Alpha_At(eng::Engine::current()->time().frame_time());
    if (RAW_IMG) {
        if (auto* img = object().get<eng::Image>()) img->color = {1, 1, 1, a};
    } else if (TXT) {
        if (auto* t = object().get<eng::Text>()) t->color = {1, 0, 0, a};
    }
}
