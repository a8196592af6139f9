/*
 * Gives a city the roof rectangles its shadows fall on, builds a shadow for one kite, and wires
 * the haze to the finished scene. build_depth_cues finds the lens and sky by object name and takes
 * the player's kite from the camera's LookObj, so it has to run after those are in place;
 * whichever is absent is skipped.
 */
#include "scenes/depth_cues.h"

#include "flight/Distance_Haze.h"
#include "flight/Kite_Shadow.h"
#include "flight/Player_Camera.h"
#include "flight/Roof_Map.h"
#include "flight/RotateSky.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/sky_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_build.h"

namespace {

// The player's kite is drawn half as wide as a computer kite.
constexpr float kPlayerShadowSize = 1.0f;

}  // namespace

void attach_roof_map(eng::Object& city, const std::vector<art::FlyerRoof>& roof_tops) {
    auto& map = city.add<Roof_Map>();
    map.Ground = art::kGroundTop;
    // Roofs are stored as centre, half extents and top height: a 6 by 4 roof gives 3 and 2, the
    // second measured along z.
    for (const art::FlyerRoof& r : roof_tops)
        map.Roofs.push_back({{r.top.x, r.top.z}, {r.size.x / 2, r.size.y / 2}, r.top.y});
}

eng::Object& build_kite_shadow(eng::Scene& s, eng::Object* parent, eng::Object& kite, float size) {
    eng::Object& o = s.create("Kite_Shadow", parent);
    auto& shadow = o.add<Kite_Shadow>();
    shadow.Kite = &kite;
    shadow.Size = size;
    eng::Object& blob = s.create("Kite_Shadow_Blob", &o);
    // One quad mesh serves every shadow; each blob still gets its own material.
    static const auto quad = eng::make_quad(1, 1);
    eng::Material m;
    m.texture = art::blob_texture();
    m.color = {0.04f, 0.03f, 0.06f, Kite_Shadow::kMostDarkness};
    m.lit = false;
    shadow.Blob = &blob.add<eng::MeshRenderer>(quad, m);
    // Only the blob starts hidden; the behaviour sits on its parent, which stays active.
    blob.set_active(false);
    return o;
}

void build_depth_cues(PlayBuild& b) {
    eng::Scene& s = b.scene;
    eng::Object& o = s.create("Distance_Haze");
    auto& haze = o.add<Distance_Haze>();
    if (eng::Object* eye = s.find("Camera_Eye")) haze.Lens = eye->get<eng::Camera>();
    if (eng::Object* sky = s.find("RotateSky")) haze.Sky = sky->get<RotateSky>();
    // The haze is the sky at the horizon, a little greyed toward the air's own milk.
    for (const art::SkyLook& l : art::sky_looks())
        haze.Sky_Haze.push_back(eng::lerp(l.horizon, {0.86f, 0.88f, 0.9f, 1}, 0.25f));
    if (b.camera && b.camera->LookObj)
        build_kite_shadow(s, nullptr, *b.camera->LookObj, kPlayerShadowSize);
}
