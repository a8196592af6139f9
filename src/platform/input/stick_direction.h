// The direction buttons of the touch controls and the angle convention they share:
// degrees counter-clockwise from straight up on screen (0 up, 90 left, 180 down,
// 270 right), which is also the local z rotation of the joystick's arrow.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace eng {

// Held while a finger is on the joystick.
inline constexpr std::string_view kJoyPress = "JoyPress";

// The eight direction buttons, in order of their sector's angle (0, 45, ..., 315).
inline constexpr std::array<std::string_view, 8> kStickButtons = {
    "moveUp",   "moveTopLeft",     "moveLeft",  "moveBottomLeft",
    "moveDown", "moveBottomRight", "moveRight", "moveTopRight"};

// A direction of the stick: the button of its sector and the exact angle.
struct StickDirection {
    std::string_view button;  // one of kStickButtons
    float angle = 0;          // degrees in [0, 360)
};

// Angle of a drag in canvas units (y up): atan2(-dx, dy) in degrees, in [0, 360).
float stick_angle(Vec2 drag);
// The direction button whose 45-degree sector, centred on its angle, holds `angle`.
std::string_view stick_button_for_angle(float angle);
// The direction that held keys point to (opposite keys cancel); none when they all cancel.
std::optional<StickDirection> stick_direction_from_keys(bool up, bool down, bool left, bool right);

}  // namespace eng
