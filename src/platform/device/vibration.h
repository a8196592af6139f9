// Device vibration. A phone buzzes; a desktop has no motor, so a vibration there is a
// short shake of the game's view (the camera reads vibration_shake() each frame) and a
// line in the log, so a player still feels the hit and a tester can see it happened.
#pragma once

namespace eng {

// Length of one vibration, seconds of real time.
inline constexpr double kVibrationSeconds = 0.25;

// Asks the device to vibrate for `seconds` of real time; a new request restarts it.
void vibrate(double seconds = kVibrationSeconds);
// How hard the view should shake now: 1 when a vibration begins, falling to 0 at its end.
float vibration_shake();
// Vibrations asked for since the process started.
int vibration_count();

}  // namespace eng
