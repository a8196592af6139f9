// Timing hooks for the renderer benchmark: draw one list many times and report
// the mean wall-clock milliseconds per frame.
#pragma once

#include <string>

namespace eng {

class DrawList;
class SdlWindow;
class SdlRenderer;

// Draws `list` `frames` times into `window` through `drawer`, presenting each frame.
// Mean milliseconds per frame, or a negative value when nothing could be drawn.
double mean_window_draw_ms(SdlWindow& window, SdlRenderer& drawer, const DrawList& list,
                           int frames);

// Draws `list` `frames` times into a width x height target of the private hidden
// renderer (see save_png), waiting for the GPU at the end. Mean milliseconds per frame,
// or a negative value (and *error) on failure.
double mean_offscreen_draw_ms(const DrawList& list, int width, int height, int frames,
                              std::string* error);

}  // namespace eng
