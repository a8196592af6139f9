// Stacks the active children of a UI object from its top edge down, in sibling order, and
// shows a window of `visible_rows` of them starting at `first_row` (the others are folded
// away): the room browser's list pages through more rooms than fit.
#pragma once

#include "platform/core/component.h"

namespace eng {

class VerticalLayout : public Component {
  public:
    float row_height = 100;
    float spacing = 10;
    // 0: every row is shown.
    int visible_rows = 0;
    int first_row = 0;

    // Rows now stacked (active children).
    int row_count() const;
    // Moves the window by `rows` (clamped so that it stays on the rows).
    void scroll(int rows);
    // Lays the rows out now (also done every late frame).
    void arrange();

    void on_late_frame() override { arrange(); }
};

}  // namespace eng
