// The one listener of the run: its volume scales every source that does not ignore
// it (the pause menu turns it down; music and taps ignore it).
#pragma once

namespace eng {

// The listener volume, 0..1 (1 at start).
float listener_volume();
// Sets it (clamped to 0..1); playing voices follow at the end of the frame.
void set_listener_volume(float v);

}  // namespace eng
