// Shows how the player's kite stands in depth against the line of the kite it should
// fight (Fight_Target). Lines that cross on screen are usually metres apart in depth,
// so near that line the stretch of it beside the kite is coloured and a marker at the
// kite names the control that closes the gap: the line lies behind the kite, DHIL
// (letting out moves the kite away along the view); the line lies in front, KHECH
// (pulling in brings it nearer). Farther off, an arrow at the kite points to the line.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
class LineRenderer;
class Text;
class Image;
}  // namespace eng

class Line_Depth_Hint : public eng::Behaviour {
  public:
    // What the marker says.
    enum class Hint {
        None,   // no line to fight, or the kite is not flying freely
        Steer,  // the line is off to one side: the arrow points at it
        Dhil,   // near the line and in front of it: let line out
        Khech,  // near the line and behind it: pull line in
        Level,  // on the line's depth: crossing it starts the fight
    };

    // The line counts as near within this many canvas units of the kite on screen.
    static constexpr float kNearCanvas = 150;
    // Depth gaps smaller than this (scene units) read as level with the line.
    static constexpr float kLevelGap = 0.35f;
    // Beside the view ray by less than this (scene units) the arrow goes: the kite is on it.
    static constexpr float kOnLine = 0.35f;
    // Half the length of the coloured stretch, scene units along the line.
    static constexpr float kStretchHalf = 6;

    // --- scene references ---
    eng::Object* Marker = nullptr;         // UI: the marker under the kite
    eng::Text* Marker_TXT = nullptr;       // its text
    eng::Image* Marker_Back = nullptr;     // its background, coloured by the hint
    eng::Object* Steer_Arrow = nullptr;    // UI: arrow beside the kite, turned toward the line
    eng::LineRenderer* Stretch = nullptr;  // world: the coloured stretch of the line

    // --- read-outs of the last frame ---
    Hint hint = Hint::None;
    float gap = 0;     // depth of the line minus the kite's, scene units
    float beside = 0;  // scene units between the line and the view ray through the kite

    // The marker's words for a hint.
    static const char* Text_For(Hint h);

    void on_late_frame() override;

  private:
    void hide();
};
