// A highlight on a selected button: while the component is enabled, a slanted
// band of light sweeps across its object's rect from left to right, once every
// `period` seconds of real time (menus may run with the game paused). Switch
// it with set_enabled; a disabled shine draws nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_drawable.h"

namespace eng {

class ShineEffect : public Component, public UiDrawable {
  public:
    float period = 2.0f;          // seconds from one sweep's start to the next
    float sweep_time = 0.6f;      // seconds the band takes to cross the rect
    float width = 0.25f;          // band width, fraction of the rect's width
    float slant = 0.3f;           // horizontal lean of the band per unit of height (fraction)
    Color color{1, 1, 1, 0.45f};  // the light at the band's centre

    // Whether the band is crossing the rect now (false between sweeps).
    bool sweeping() const;
    // Where the band's centre is, as a fraction of the rect's width (left edge 0,
    // right edge 1); it starts and ends outside 0..1 so it enters and leaves whole.
    float band_position() const;
    // Seconds into the current period.
    double phase() const { return phase_; }

    // A shine switched on starts a sweep right away.
    void on_enabled() override { phase_ = 0; }
    // Advances the sweep.
    void on_frame() override;
    // Appends the band, clipped to the object's rect.
    void draw_ui(DrawList& out) const override;

  private:
    double phase_ = 0;
};

}  // namespace eng
