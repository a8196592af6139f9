// Fades a picture or a text in and out over 2 s, for ever (a "tap here" hint).
#pragma once

#include "platform/core/component.h"

class Image_Open_Close : public eng::Behaviour {
  public:
    // Fade the image (white), or else the text (red).
    bool RAW_IMG = true;
    bool TXT = false;

    // The alpha at game time `t`: 0 at whole even seconds, 1 at odd ones.
    static float Alpha_At(double t);

    void on_frame() override;
};
