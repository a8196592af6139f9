// Whether the game fills the screen. A desktop window switches with F11 or the settings'
// button; the app installs the hook that reaches the window, and tells this module when
// the window switched by itself (F11), so the button shows what the screen does. Without
// a window (headless runs, tests) the wish is only kept.
#pragma once

#include "platform/core/services.h"

namespace eng {

// Installs the window's switch (an empty hook: no window).
void set_fullscreen_hook(FullscreenHook hook);
// Asks for fullscreen (true) or a window; false when the window could not switch.
bool set_fullscreen(bool on);
// Fullscreen now, as last switched or reported.
bool fullscreen();
// The window switched by itself (F11, the window manager).
void report_fullscreen(bool on);

}  // namespace eng
