// What a UI component implements to draw something of its own besides the
// Image and Text the UiSystem knows (a shine band, particles). The system asks
// it in the object's component order, so a drawable added after the object's
// Image draws over that image and under the object's children.
#pragma once

namespace eng {

class DrawList;

class UiDrawable {
  public:
    virtual ~UiDrawable() = default;
    // Appends this component's triangles to the draw list (canvas frame of its object).
    virtual void draw_ui(DrawList& out) const = 0;
};

}  // namespace eng
