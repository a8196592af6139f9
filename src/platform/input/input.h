// Keys and touches of the frame, and the touch-control buttons. Backends and the
// script driver feed events at any time; they are queued and latched into the
// frame's state in the input hook, so what the game reads stays the same for the
// whole frame, and a press and release fed between two frames is still seen.
//
// Register it before the UiSystem, which routes this frame's touches:
//   engine.add_system<Input>();
//   engine.add_system<UiSystem>();
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/input/virtual_buttons.h"
#include "platform/input/wheel_turn.h"

namespace eng {

class Input : public System {
  public:
    Input();

    // --- what the game reads (latched for the frame) ---
    // The game's key readers stay quiet while a text field has the keyboard
    // (text_captured): typing a name must not steer the kite or press "back".
    // Whether the key is held in this frame.
    bool key(Key k) const { return !captured_ && held_[index(k)]; }
    // Whether the key went down in this frame.
    bool key_down(Key k) const { return !captured_ && down_[index(k)]; }
    // Whether the key was let go of in this frame.
    bool key_up(Key k) const { return !captured_ && up_[index(k)]; }
    // Whether the key went down in this frame, even while a text field has the
    // keyboard (for the text field itself: Backspace, Return).
    bool raw_key_down(Key k) const { return down_[index(k)]; }
    // Whether the key went down in this frame; if so, readers later in the frame no
    // longer see it go down (the back key that closed a panel must not also pause).
    bool take_key_down(Key k);
    // The characters typed in this frame (UTF-8), in order.
    const std::string& typed_text() const { return typed_; }
    // Whether a text field has the keyboard now.
    bool text_captured() const { return captured_; }
    // A text field takes (true) or gives back (false) the keyboard; takes effect at once.
    void set_text_captured(bool on) { captured_ = on; }
    // Whether either Shift key is held.
    bool shift() const { return key(Key::LeftShift) || key(Key::RightShift); }
    // This frame's touches, in the order they began; those that ended in this
    // frame are still listed, with phase Ended.
    const std::vector<Touch>& touches() const { return touches_; }
    // This frame's touch with that id, or nullptr.
    const Touch* touch(int id) const;
    // This frame's turns of the mouse wheel, in the order they came.
    const std::vector<WheelTurn>& wheel_turns() const { return wheel_turns_; }
    // The named buttons of the touch controls.
    VirtualButtons& buttons() { return buttons_; }
    const VirtualButtons& buttons() const { return buttons_; }
    // The direction the keyboard drives the joystick in this frame (W/A/S/D, or the
    // arrows with Shift), as a stick angle; none when no such key is held.
    std::optional<float> keyboard_stick_angle() const { return keyboard_angle_; }

    // --- feeders (backends, the script driver); positions in canvas units ---
    void press_key(Key k);
    void release_key(Key k);
    // Characters the keyboard typed (UTF-8, as the system composed them).
    void feed_text(std::string utf8);
    void touch_begin(int id, Vec2 pos);
    void touch_move(int id, Vec2 pos);
    void touch_end(int id, Vec2 pos);
    // The mouse wheel turned by `notches` with the pointer at `pos`.
    void wheel_turn(Vec2 pos, Vec2 notches);

    // --- engine hooks ---
    // Counts the step for the buttons' down_this_step.
    void physics_step(Engine& e) override;
    // Latches queued keys and touches, then drives the direction buttons from the keyboard.
    void input(Engine& e) override;
    // Presses after this count for the next frame.
    void frame_end(Engine& e) override;

    // Latches without an engine (the input hook calls this).
    void latch();

  private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TouchEvent {
        enum class Kind { Begin, Move, End } kind;
        int id;
        Vec2 pos;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    void latch_keys();
    void latch_touches();
    void drive_stick_from_keys();
    Touch* find_touch(int id);

    std::bitset<kKeyCount> held_, down_, up_;
    std::vector<KeyEvent> key_queue_;
    std::string typed_, typed_queue_;
    bool captured_ = false;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> touch_queue_;
    std::vector<WheelTurn> wheel_turns_, wheel_queue_;
    VirtualButtons buttons_;
    std::string_view keyboard_button_;  // direction button the keyboard holds, or empty
    std::optional<float> keyboard_angle_;
};

// The services record's Input (platform/core/services.h); without one the current
// engine's Input system, or an empty one when there is none.
Input& input();

}  // namespace eng
