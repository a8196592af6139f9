#include "flight/Kite_Shadow.h"

#include <algorithm>

#include "flight/Roof_Map.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

float Kite_Shadow::Darkness(float h) {
    if (h < 0) return 0;
    const float k = std::max(0.0f, 1 - h / kFadeHeight);
    // Falls quickly at first: a kite just off the roof is plainly close to it.
    return kMostDarkness * k * k;
}

float Kite_Shadow::Radius(float size, float h) {
    return size + kSpread * std::max(h, 0.0f);
}

void Kite_Shadow::hide() {
    if (Blob && Blob->object().active_self()) Blob->object().set_active(false);
}

void Kite_Shadow::on_late_frame() {
    const Roof_Map* map = Roof_Map::Active();
    if (!Kite || !Blob || !map || !Kite->active_in_hierarchy()) {
        hide();
        return;
    }
    const eng::Vec3 at = Kite->position();
    surface = map->Surface_Below(at);
    height = at.y - surface;
    const float dark = Darkness(height);
    if (dark <= 0.01f) {
        hide();
        return;
    }
    eng::Object& blob = Blob->object();
    if (!blob.active_self()) blob.set_active(true);
    blob.set_position({at.x, surface + kLift, at.z});
    // Flat on the roof whatever the kite or its parent do: the blob quad faces along z.
    blob.set_euler({90, 0, 0});
    const float r = Radius(Size, height) * 2;
    blob.set_local_scale({r, r, r});
    Blob->material.color.a = dark;
}
