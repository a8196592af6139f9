/*
 * Keeps no copy of the display state, so the icon is set from the current one.
 */
#include "presentation/Fullscreen_Toggle.h"

#include "platform/device/display_mode.h"
#include "platform/ui/image.h"

void Fullscreen_Toggle::BT_Fullscreen() {
    eng::set_fullscreen(!eng::fullscreen());
}

void Fullscreen_Toggle::on_frame() {
    if (icon) icon->texture = eng::fullscreen() ? Fullscreen_ON : Fullscreen_OFF;
}
