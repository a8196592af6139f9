// Turns SDL's keyboard, mouse and finger events into the engine's Input feeders:
// the mouse is touch 0, fingers are touches 1 and up (the lowest free id while
// down), the mouse wheel is a wheel turn at the pointer, positions in canvas units
// with the origin bottom-left and y up.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/input/key.h"

union SDL_Event;

namespace eng {

class Input;

class SdlEventTranslator {
  public:
    // The touch id the mouse plays.
    static constexpr int kMouseTouch = 0;

    // Feeds `input` with what `event` means. `points` maps window points (the units
    // of SDL's mouse events, which differ from pixels on high-density screens).
    // Returns true when the event was an input event.
    bool translate(const SDL_Event& event, const CanvasMapping& points, Input& input);
    // Ends every touch and releases every key held, e.g. when the window loses focus
    // and would never see the matching releases.
    void release_all(Input& input);

    // The engine key an SDL key code stands for.
    static std::optional<Key> key_for(int32_t sdl_keycode);

  private:
    bool mouse_down_ = false;
    Vec2 mouse_pos_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
    std::map<int, Vec2> finger_pos_;
    std::map<Key, bool> held_;
};

}  // namespace eng
