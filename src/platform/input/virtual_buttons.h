// The named buttons of the touch controls ("moveLeft", "JoyPress", ...). The
// joystick, the keyboard drive, the script driver and the game press them; the
// game reads them in frame hooks (down_this_frame) or step hooks (down_this_step).
//
// Each press is made by a holder (the joystick, the keyboard, or nobody in
// particular); a button is held while any holder holds it, so letting go of
// the joystick does not cancel a key that is still down, and vice versa.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameTime;

class VirtualButtons {
  public:
    // Who holds a button; nullptr stands for the game and the script driver.
    using Holder = const void*;

    // Whether any holder holds the button now.
    bool held(std::string_view name) const;
    // Whether it went down in this frame (asked between frames: in the frame just
    // run). A press made between two frames counts for the next frame, one made
    // during a frame's input pass or hooks for that frame.
    bool down_this_frame(std::string_view name) const;
    // Whether it was let go of in this frame (same counting as down_this_frame).
    bool up_this_frame(std::string_view name) const;
    // Whether it went down "in this physics step": true during the first physics
    // step that begins after the press and in no other. Steps run before input in
    // a frame, so a press made in frame N's input is seen by the first step of
    // frame N+1, or of a later frame when N+1 runs no step. Meant for step hooks.
    bool down_this_step(std::string_view name) const;

    // Holds the button on behalf of `by` (a second press by the same holder does nothing).
    void press(std::string_view name, Holder by = nullptr);
    // Lets go of the button on behalf of `by`; it stays held while others hold it.
    void release(std::string_view name, Holder by = nullptr);
    // Lets go of every button `by` holds.
    void release_all(Holder by);

    // --- engine side (called by the Input system) ---
    // The clock that tells whether a press happens inside a physics step.
    void attach_clock(const GameTime* clock) { clock_ = clock; }
    // A frame's input pass begins: presses from now on count for this frame.
    void begin_frame();
    // The frame is over: presses from now on count for the next one.
    void end_frame() { between_frames_ = true; }
    // A physics step has run its step hooks.
    void end_step() { ++steps_done_; }

  private:
    struct State {
        std::vector<Holder> holders;
        long down_frame = -1;  // frame the button last went down in
        long up_frame = -1;    // frame it was last let go of in
        long down_step = -1;   // value of steps_done_ during the step that sees the press
    };
    const State* find(std::string_view name) const;
    long stamp_frame() const { return between_frames_ ? frame_ + 1 : frame_; }
    bool in_step() const;

    std::map<std::string, State, std::less<>> states_;
    const GameTime* clock_ = nullptr;
    long frame_ = 0;
    bool between_frames_ = true;
    long steps_done_ = 0;
};

// The touch-control buttons of the current engine (kept in its Input system).
VirtualButtons& virtual_buttons();

}  // namespace eng
