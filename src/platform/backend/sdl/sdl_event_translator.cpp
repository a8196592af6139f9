/*
 * Turns SDL events into the key, text, touch and wheel calls of Input. Mouse and fingers both
 * become touches, with window positions converted through the CanvasMapping passed in. The
 * translator remembers which keys, mouse button and fingers are down. That state lets it drop
 * repeated presses and stray releases, keep a steady touch id per finger, and let go of everything
 * in release_all().
 */
#include "platform/backend/sdl/sdl_event_translator.h"

#include <SDL2/SDL.h>

#include "platform/input/input.h"

namespace eng {

// Letters, digits and keypad digits are mapped by their distance from the first of the range:
// SDLK_c is SDLK_a + 2, so it becomes Key::A + 2. This needs the matching Key values to stay
// consecutive and in the same order.
std::optional<Key> SdlEventTranslator::key_for(int32_t code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    // Keypad 0 is missing here because SDL places it after 9, not before 1; the switch below
    // handles it.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back key
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_KP_0:
            return Key::Num0;
        default:
            return std::nullopt;
    }
}

// Returns true for each event type handled here, even when the event itself is ignored, and false
// only for other types.
bool SdlEventTranslator::translate(const SDL_Event& ev, const CanvasMapping& points, Input& input) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press: the game reads held keys itself.
            if (ev.key.repeat) return true;
            auto k = key_for(ev.key.keysym.sym);
            if (!k) return true;
            if (ev.type == SDL_KEYDOWN) {
                input.press_key(*k);
                // Recorded so that release_all() can let go of it if the key-up never arrives.
                held_[*k] = true;
            } else {
                input.release_key(*k);
                held_.erase(*k);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Characters as the system composed them (layouts, dead keys), UTF-8.
            input.feed_text(ev.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL made up from a finger are already fingers.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return true;
            mouse_pos_ =
                points.to_touch({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            // The flag pairs each touch_begin with one touch_end: a second press while down does
            // nothing, nor does a release after release_all() has already ended the touch.
            if (ev.type == SDL_MOUSEBUTTONDOWN && !mouse_down_) {
                mouse_down_ = true;
                input.touch_begin(kMouseTouch, mouse_pos_);
            } else if (ev.type == SDL_MOUSEBUTTONUP && mouse_down_) {
                mouse_down_ = false;
                input.touch_end(kMouseTouch, mouse_pos_);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Moving the mouse without the button held is no touch.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return true;
            mouse_pos_ =
                points.to_touch({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            input.touch_move(kMouseTouch, mouse_pos_);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // The pointer's place comes with the turn: no button needs to be down.
            Vec2 pos = points.to_touch(
                {static_cast<float>(ev.wheel.mouseX), static_cast<float>(ev.wheel.mouseY)});
            // The precise values keep fractions of a notch, as smooth wheels and touchpads send
            // them.
            Vec2 notches{ev.wheel.preciseX, ev.wheel.preciseY};
            // "Natural" scrolling reports the turn mirrored; undo it so that down is down.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = notches * -1.0f;
            input.wheel_turn(pos, notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL made up from the mouse are already touch 0.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Finger positions are 0..1 of the window.
            Vec2 pos = points.to_touch({ev.tfinger.x * points.width, ev.tfinger.y * points.height});
            int64_t finger = ev.tfinger.fingerId;
            auto it = fingers_.find(finger);
            if (ev.type == SDL_FINGERDOWN) {
                // A second down for a finger already tracked would begin its touch twice.
                if (it != fingers_.end()) return true;
                // The lowest id no finger holds; the map is ordered by SDL's ids, not
                // ours, so scan again after every clash.
                int id = 1;
                // Counting starts at 1 because 0 is the mouse. If the map holds ids 2 and 1 in
                // that order, the first pass steps past 1 to 2, the second finds 2 taken and moves
                // to 3, and the third finds no clash.
                for (bool clash = true; clash;) {
                    clash = false;
                    for (auto& [f, used] : fingers_)
                        if (used == id) {
                            ++id;
                            clash = true;
                        }
                }
                fingers_[finger] = id;
                finger_pos_[id] = pos;
                // The id is stored before the touch begins and stays with this finger until it
                // lifts.
                input.touch_begin(id, pos);
            } else if (it != fingers_.end()) {
                int id = it->second;
                finger_pos_[id] = pos;
                if (ev.type == SDL_FINGERMOTION) {
                    input.touch_move(id, pos);
                } else {
                    input.touch_end(id, pos);
                    // Frees the id for the next finger. It was copied out of the entry above, so
                    // it is still valid for the erase that follows.
                    fingers_.erase(it);
                    finger_pos_.erase(id);
                }
            }
            return true;
        }
        default:
            // Left to the caller, with no state changed.
            return false;
    }
}

// Ends everything still down, each touch at its last known position, then forgets it. Later moves
// or lifts of those fingers find no entry and are ignored until a new press.
void SdlEventTranslator::release_all(Input& input) {
    if (mouse_down_) {
        mouse_down_ = false;
        input.touch_end(kMouseTouch, mouse_pos_);
    }
    // Both finger maps are filled and erased together, so a position exists for each id here.
    for (auto& [finger, id] : fingers_) input.touch_end(id, finger_pos_[id]);
    fingers_.clear();
    finger_pos_.clear();
    for (auto& [k, down] : held_) input.release_key(k);
    held_.clear();
}

}  // namespace eng
