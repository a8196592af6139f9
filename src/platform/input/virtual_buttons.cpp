/*
 * Tracks for each button name who holds it and the frame and step numbers of its latest press and
 * release. Queries compare those stamps with running counters, so an edge expires when its counter
 * moves on and needs no clearing. Input advances the counters from its engine hooks, and
 * begin_frame must come before the presses that belong to that frame.
 */
#include "platform/input/virtual_buttons.h"

#include <algorithm>

#include "platform/core/game_time.h"
#include "platform/input/input.h"

namespace eng {

const VirtualButtons::State* VirtualButtons::find(std::string_view name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

bool VirtualButtons::in_step() const {
    return clock_ && clock_->in_step();
}

bool VirtualButtons::held(std::string_view name) const {
    const State* s = find(name);
    return s && !s->holders.empty();
}

bool VirtualButtons::down_this_frame(std::string_view name) const {
    const State* s = find(name);
    return s && s->down_frame == frame_;
}

bool VirtualButtons::up_this_frame(std::string_view name) const {
    const State* s = find(name);
    return s && s->up_frame == frame_;
}

bool VirtualButtons::down_this_step(std::string_view name) const {
    const State* s = find(name);
    return s && s->down_step == steps_done_;
}

void VirtualButtons::press(std::string_view name, Holder by) {
    auto it = states_.find(name);
    if (it == states_.end()) it = states_.emplace(std::string(name), State{}).first;
    State& s = it->second;
    // Listing a holder at most once lets a single erase in release() remove it fully.
    if (std::find(s.holders.begin(), s.holders.end(), by) != s.holders.end()) return;
    bool was_held = !s.holders.empty();
    s.holders.push_back(by);
    if (was_held) return;
    // With frame_ at 5, a press between frames is stamped 6, which begin_frame() then makes
    // current. With steps_done_ at 12, a press inside a step is stamped 13, the value end_step()
    // sets for the next step.
    s.down_frame = stamp_frame();
    // Inside a step the press is seen by the next step, not by the rest of this one.
    s.down_step = in_step() ? steps_done_ + 1 : steps_done_;
}

void VirtualButtons::release(std::string_view name, Holder by) {
    auto it = states_.find(name);
    if (it == states_.end()) return;
    State& s = it->second;
    auto h = std::find(s.holders.begin(), s.holders.end(), by);
    if (h == s.holders.end()) return;
    s.holders.erase(h);
    if (s.holders.empty()) s.up_frame = stamp_frame();
}

void VirtualButtons::release_all(Holder by) {
    // Entries stay in the map after release because up_this_frame() still reads their stamps.
    for (auto& [name, s] : states_) {
        auto h = std::find(s.holders.begin(), s.holders.end(), by);
        if (h == s.holders.end()) continue;
        s.holders.erase(h);
        if (s.holders.empty()) s.up_frame = stamp_frame();
    }
}

void VirtualButtons::begin_frame() {
    ++frame_;
    between_frames_ = false;
}

VirtualButtons& virtual_buttons() {
    return input().buttons();
}

}  // namespace eng
