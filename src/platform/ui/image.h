// A coloured or textured rectangle, optionally with rounded corners or partly
// filled (progress bars, radial timers). It also catches touches for the UI's
// hit tests unless raycast_target is off.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class DrawList;
class Texture;

class Image : public Component {
  public:
    // How much of the rect fill_amount shows.
    enum class FillMethod {
        None,        // all of it
        Horizontal,  // a part from the left edge
        Vertical,    // a part from the bottom edge
        Radial360,   // a pie wedge from the top, clockwise
    };

    Image() = default;
    // A flat image of colour `c`.
    explicit Image(Color c) : color(c) {}

    Color color;                             // multiplied with the texture
    std::shared_ptr<const Texture> texture;  // null: a flat colour
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;         // 0..1, used unless fill_method is None
    bool raycast_target = true;    // whether touches stop at this image
    bool preserve_aspect = false;  // fit the texture's aspect inside the rect
    float corner_radius = 0;       // canvas units; not applied to radial fills
    // State colour a Button on this object multiplies in (game code sets `color`).
    Color tint;

    // Appends the image's triangles to the draw list.
    void draw(DrawList& out) const;
};

}  // namespace eng
