/*
 * Dresses the sky once at start, then sets its rotation from total game time, so no angle is
 * accumulated.
 */
#include "flight/RotateSky.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"

void RotateSky::on_start() {
    if (!Sky || All_skybox.empty()) return;
    eng::Random own(Dice_Seed);
    eng::Random& dice = Dice_Seed ? own : eng::random();
    chosen_ = dice.range(0, static_cast<int>(All_skybox.size()));
    const Surface_Look& look = All_skybox[chosen_];
    // A look without a mesh keeps the one already on Sky; the material is replaced either way.
    if (look.mesh) Sky->mesh = look.mesh;
    Sky->material = look.material;
}

void RotateSky::on_frame() {
    if (!Sky) return;
    const float angle =
        static_cast<float>(eng::Engine::current()->time().frame_time()) * RotateSpeed;
    Sky->object().set_local_euler({0, angle, 0});
}
