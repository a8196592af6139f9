/*
 * Keeps shown panels as plain pointers in show order and finds the front one by scanning them on
 * request, so a changed layer or rank counts at the next top() call.
 */
#include "platform/ui/panel_stack.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closable_panel.h"

namespace eng {

void PanelStack::push(ClosablePanel& panel) {
    // Showing a panel again moves it to the end instead of listing it twice.
    remove(panel);
    shown_.push_back(&panel);
}

void PanelStack::remove(ClosablePanel& panel) {
    std::erase(shown_, &panel);
}

ClosablePanel* PanelStack::top() const {
    ClosablePanel* best = nullptr;
    int best_layer = 0;
    // Later entries were shown later: on a tie of layer and rank they win.
    for (ClosablePanel* p : shown_) {
        const int layer = canvas_layer(p->object());
        if (!best || layer > best_layer || (layer == best_layer && p->rank >= best->rank)) {
            best = p;
            best_layer = layer;
        }
    }
    return best;
}

int canvas_layer(const Object& o) {
    int layer = 0;
    // The walk goes on to the root, so outer canvases overwrite inner ones: 5 inside 20 gives 20.
    for (const Object* at = &o; at; at = at->parent())
        if (const Canvas* c = at->get<Canvas>()) layer = c->sort_order;
    return layer;
}

}  // namespace eng
