#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/services.h"
#include "platform/input/stick_direction.h"

namespace eng {

Input::Input() {
    if (Engine* e = Engine::current()) buttons_.attach_clock(&e->time());
}

const Touch* Input::touch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::find_touch(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::take_key_down(Key k) {
    if (!key_down(k)) return false;
    down_[index(k)] = false;
    return true;
}

void Input::press_key(Key k) {
    key_queue_.push_back({k, true});
}
void Input::release_key(Key k) {
    key_queue_.push_back({k, false});
}
void Input::feed_text(std::string utf8) {
    typed_queue_ += utf8;
}
void Input::touch_begin(int id, Vec2 pos) {
    touch_queue_.push_back({TouchEvent::Kind::Begin, id, pos});
}
void Input::touch_move(int id, Vec2 pos) {
    touch_queue_.push_back({TouchEvent::Kind::Move, id, pos});
}
void Input::touch_end(int id, Vec2 pos) {
    touch_queue_.push_back({TouchEvent::Kind::End, id, pos});
}

void Input::wheel_turn(Vec2 pos, Vec2 notches) {
    wheel_queue_.push_back({pos, notches});
}

void Input::physics_step(Engine& e) {
    buttons_.attach_clock(&e.time());
    buttons_.end_step();
}

void Input::input(Engine& e) {
    buttons_.attach_clock(&e.time());
    latch();
}

void Input::frame_end(Engine&) {
    buttons_.end_frame();
}

void Input::latch() {
    // The keyboard's presses below belong to this frame.
    buttons_.begin_frame();
    latch_keys();
    latch_touches();
    wheel_turns_ = std::move(wheel_queue_);
    wheel_queue_.clear();
    drive_stick_from_keys();
}

void Input::latch_keys() {
    down_.reset();
    up_.reset();
    for (const KeyEvent& ev : key_queue_) {
        size_t i = index(ev.key);
        if (ev.down && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!ev.down && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    key_queue_.clear();
    typed_ = std::move(typed_queue_);
    typed_queue_.clear();
}

void Input::latch_touches() {
    // Touches that ended last frame leave the list; the others stand still until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) t.phase = Touch::Phase::Stationary;

    // A touch must be seen as Began for one whole frame before it can end, so an end
    // that arrives in the same batch as its begin waits for the next frame, and with
    // it every later event of that id (a mouse reuses its id for the next click).
    std::vector<TouchEvent> later;
    std::vector<int> deferred_ids;
    for (const TouchEvent& ev : touch_queue_) {
        if (std::find(deferred_ids.begin(), deferred_ids.end(), ev.id) != deferred_ids.end()) {
            later.push_back(ev);
            continue;
        }
        Touch* t = find_touch(ev.id);
        switch (ev.kind) {
            case TouchEvent::Kind::Begin:
                if (!t) {
                    touches_.push_back({ev.id, ev.pos, ev.pos, Touch::Phase::Began});
                } else if (t->phase == Touch::Phase::Ended) {
                    later.push_back(ev);  // a new touch reusing an id that ended in this batch
                    deferred_ids.push_back(ev.id);
                } else if (t->position != ev.pos) {
                    // A second begin without an end: the backend lost the lift; keep one touch.
                    t->position = ev.pos;
                    if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
                }
                break;
            case TouchEvent::Kind::Move:
                if (!t || t->phase == Touch::Phase::Ended) break;
                if (t->position != ev.pos) {
                    t->position = ev.pos;
                    if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
                }
                break;
            case TouchEvent::Kind::End:
                if (!t || t->phase == Touch::Phase::Ended) break;
                if (t->phase == Touch::Phase::Began) {
                    later.push_back(ev);
                    deferred_ids.push_back(ev.id);
                } else {
                    t->position = ev.pos;
                    t->phase = Touch::Phase::Ended;
                }
                break;
        }
    }
    touch_queue_ = std::move(later);
}

void Input::drive_stick_from_keys() {
    // Plain Up/Down are the game's own keys; the arrows steer only with Shift held.
    bool sh = shift();
    bool up = key(Key::W) || (sh && key(Key::Up));
    bool down = key(Key::S) || (sh && key(Key::Down));
    bool left = key(Key::A) || (sh && key(Key::Left));
    bool right = key(Key::D) || (sh && key(Key::Right));
    auto dir = stick_direction_from_keys(up, down, left, right);
    std::string_view want = dir ? dir->button : std::string_view{};
    if (want != keyboard_button_) {
        if (!keyboard_button_.empty()) buttons_.release(keyboard_button_, this);
        if (!want.empty()) buttons_.press(want, this);
        keyboard_button_ = want;
    }
    keyboard_angle_ = dir ? std::optional<float>(dir->angle) : std::nullopt;
}

Input& input() {
    if (Input* in = services().input) return *in;
    if (Engine* e = Engine::current())
        if (Input* in = e->system<Input>()) return *in;
    static Input none;
    return none;
}

}  // namespace eng
