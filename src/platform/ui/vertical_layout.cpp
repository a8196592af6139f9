/*
 * Recomputes every row from the child list on each pass, with first_row the only scroll state:
 * scroll moves that index and the next arrange turns it into positions and scales.
 */
#include "platform/ui/vertical_layout.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace eng {

int VerticalLayout::row_count() const {
    int n = 0;
    for (const auto& child : object().children())
        if (child->active_self() && child->get<RectTransform>()) ++n;
    return n;
}

void VerticalLayout::scroll(int rows) {
    // Ten rows with four visible allow first_row 0 to 6; too few rows, or no window, pin it to 0.
    const int last = visible_rows > 0 ? std::max(0, row_count() - visible_rows) : 0;
    first_row = std::clamp(first_row + rows, 0, last);
}

void VerticalLayout::arrange() {
    scroll(0);  // the window stays on the rows when some went
    int i = 0;
    for (const auto& child : object().children()) {
        auto* rt = child->get<RectTransform>();
        if (!child->active_self() || !rt) continue;
        const int slot = i - first_row;
        const bool shown = slot >= 0 && (visible_rows <= 0 || slot < visible_rows);
        rt->anchor_min = rt->anchor_max = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchored_position = {0, -(row_height + spacing) * static_cast<float>(shown ? slot : 0)};
        const float s = shown ? 1.0f : 0.0f;
        // Folding uses zero scale, since deactivating a row would take it out of row_count and
        // shift the rows after it.
        child->set_local_scale({s, s, s});
        ++i;
    }
}

}  // namespace eng
