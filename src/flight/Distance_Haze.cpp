#include "flight/Distance_Haze.h"

#include "flight/AI_FlyingKite.h"
#include "flight/RotateSky.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace {

void haze_meshes(eng::Object& o) {
    for (auto& c : o.components())
        if (auto* m = dynamic_cast<eng::MeshRenderer*>(c.get())) m->hazed = true;
    for (auto& ch : o.children()) haze_meshes(*ch);
}

}  // namespace

void Distance_Haze::Haze_Kite(AI_FlyingKite& kite) {
    // The line is created when the kite starts, so it is marked here and not in the
    // template; once it is, the meshes (all built with the kite) are marked too.
    if (kite.line && kite.line->hazed) return;
    haze_meshes(kite.object());
    if (kite.line) kite.line->hazed = true;
}

void Distance_Haze::on_late_frame() {
    if (Lens && Sky) {
        const int i = Sky->Chosen();
        if (i >= 0 && i < static_cast<int>(Sky_Haze.size())) Lens->haze.color = Sky_Haze[i];
    }
    // A new kite may come at any frame; marking is a few flags per kite.
    for (AI_FlyingKite* k : AI_FlyingKite::Live()) Haze_Kite(*k);
}
