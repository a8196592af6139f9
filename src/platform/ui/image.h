// A coloured or textured rectangle, optionally with rounded corners or partly
// filled (progress bars, radial timers). It also catches touches for the UI's
// hit tests unless raycast_target is off.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace eng {

class DrawList;
class Texture;
struct UiFrame;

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
    // A later sibling drawn over this image (a dialog's window on its veil and its
    // shadow). Where it lies, this image is left out of the drawing: the GPU would
    // blend every pixel of it only for the cover to hide it again. Only while the cover
    // is active, opaque (a flat colour or a picture without see-through pixels, at full
    // alpha) and both are upright (not turned); the part left out keeps clear of the
    // cover's rounded corners, so the picture is exactly what it was. Checked against
    // the siblings each time, so a cover destroyed since is simply ignored. Touches are
    // caught over the whole rect as before.
    const Object* cover = nullptr;

    // Appends the image's triangles to the draw list.
    void draw(DrawList& out) const;

  private:
    // Whether every pixel of the shape is painted at full opacity: a flat colour or a
    // picture without see-through pixels, whole (no partial fill), at full alpha.
    bool paints_opaquely() const;
    // Where `cover` hides this image, in its rect's space within `shown`; false when
    // it hides nothing that may be left out.
    bool covered_part(const UiFrame& f, const Rect& shown, Rect& hole) const;
};

}  // namespace eng
