/*
 * Clamps the chosen index, writes its option into the caption, then tells the listeners; being
 * open is just the list object's active flag.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace eng {

void Dropdown::set_value(int index) {
    // With three options, 7 becomes 2 and -1 becomes 0; with none the index is 0.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int v = std::clamp(index, 0, last);
    const bool changed = v != value_;
    value_ = v;
    // Refreshed even when the index stays, as the options may have changed.
    show_caption();
    if (!changed) return;
    // A listener may add listeners; the copy keeps the loop safe.
    const auto listeners = listeners_;
    for (const auto& fn : listeners) fn(value_);
}

void Dropdown::show_caption() {
    if (caption && static_cast<size_t>(value_) < options.size())
        caption->set_text(options[static_cast<size_t>(value_)]);
}

void Dropdown::toggle() {
    if (list) list->set_active(!list->active_self());
}

void Dropdown::close() {
    if (list) list->set_active(false);
}

bool Dropdown::is_open() const {
    return list && list->active_self();
}

}  // namespace eng
