// Helpers the UI widget tests share: a UI object placed at a canvas rect.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

namespace eng::test {

// A UI object under `parent` covering `r` in its parent's rect (anchored at the lower-left).
inline Object& ui_box(Engine& engine, Object& parent, const std::string& name, Rect r) {
    Object& o = engine.create(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
    rt.anchored_position = r.min;
    rt.size_delta = r.size();
    return o;
}

}  // namespace eng::test
