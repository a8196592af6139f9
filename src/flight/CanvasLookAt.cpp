/*
 * Faces the player's kite each frame; without one, the last rotation stays.
 */
#include "flight/CanvasLookAt.h"

#include "flight/Player_Camera.h"
#include "platform/core/object.h"

void CanvasLookAt::on_frame() {
    Player_Camera* cam = Player_Camera::instance;
    if (cam && cam->LookObj) object().look_at(cam->LookObj->position());
}
