/*
 * Moves the object along its own +z axis each frame, scaled by frame time; two position checks
 * turn a bird round or put a tukkal back low.
 */
#include "flight/BirdFly.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

void BirdFly::on_frame() {
    eng::Object& self = object();
    eng::Vec3 p = self.position();
    if (!Tukkal) {
        eng::Vec3 e = self.euler();
        if (p.x > 301 && p.x < 350) {
            // A yaw of -90 points +z toward -x, back across the scene.
            self.set_euler({e.x, -90, e.z});
        } else if (p.x > -350 && p.x < -301) {
            self.set_euler({e.x, 90, e.z});
        }
    } else if (p.y > 301 && p.x < 350) {
        p.y = static_cast<float>(eng::random().range(-30, -3));
        self.set_position(p);
    }
    self.translate_local(
        {0, 0, speed * static_cast<float>(eng::Engine::current()->time().delta())});
}
