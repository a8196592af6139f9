/*
 * Lays a kite's line and the trigger box on its start object, or folds both up at the kite.
 * Neither function keeps any state, so the pose holds until the next call.
 */
#include "flight/Kite_Line.h"

#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/line_renderer.h"

namespace {

void set_box(eng::Object& start, eng::Vec3 centre, eng::Vec3 size) {
    if (auto* box = start.get<eng::BoxCollider>()) {
        box->set_center(centre);
        box->set_size(size);
    }
}

}  // namespace

namespace Kite_Line {

void Stretch(eng::LineRenderer* line, eng::Object& start, eng::Object& end, float length,
             float side) {
    if (line) {
        line->set_position(0, start.position());
        line->set_position(1, end.position());
    }
    // Turning the start first makes its local z run along the line, the axis the box is laid on.
    start.look_at(end.position());
    // With length 10 the centre is at 4.5, so the box runs from -0.5 to 9.5.
    set_box(start, {0, 0, length * 0.5f - 0.5f}, {side, side, length});
}

void Collapse(eng::LineRenderer* line, eng::Object* start, eng::Object& end) {
    if (line) {
        line->set_position(0, end.position());
        line->set_position(1, end.position());
    }
    if (!start) return;
    start->look_at(end.position());
    set_box(*start, {0, 0, 0}, {0, 0, 0});
}

}  // namespace Kite_Line
