/*
 * Keeps one receiver per screen in a file-wide table and ties each entry to a movable handle
 * through a unique id. Registering overwrites the screen's slot; a handle can clear the slot only
 * while the ids still match. Paying walks the slots in a fixed order and calls what it finds.
 */
#include "ads/Video_Reward_Hand_Back.h"

#include <utility>

namespace {

struct Slot {
    uint64_t id = 0;
    Video_Reward_Hand_Back::Receiver receiver;
};

// Indexed by the enumerator's value, Home 0 and Play 1. A new Screen needs a larger array and a
// place in the list in Hand_Back.
Slot g_slots[2];  // by Screen
// Starts at 1 because id 0 means "holds no place".
uint64_t g_next_id = 1;

Slot& slot(Video_Reward_Hand_Back::Screen s) {
    return g_slots[static_cast<int>(s)];
}

}  // namespace

Video_Reward_Hand_Back::Registration::Registration(Registration&& o) noexcept
    : screen_(o.screen_), id_(std::exchange(o.id_, 0)) {}

Video_Reward_Hand_Back::Registration& Video_Reward_Hand_Back::Registration::operator=(
    Registration&& o) noexcept {
    if (this != &o) {
        // Give up the old place before taking over the new one. When a member holding id 1 is
        // assigned a fresh registration of the same screen, the slot already carries id 2, so this
        // release leaves the new receiver in place.
        Release();
        screen_ = o.screen_;
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

Video_Reward_Hand_Back::Registration::~Registration() {
    Release();
}

void Video_Reward_Hand_Back::Registration::Release() {
    Slot& s = slot(screen_);
    // A later registration of the same screen owns the slot now; leave it alone.
    if (id_ != 0 && s.id == id_) s = Slot{};
    id_ = 0;
}

bool Video_Reward_Hand_Back::Registration::Active() const {
    return id_ != 0 && slot(screen_).id == id_;
}

Video_Reward_Hand_Back::Registration Video_Reward_Hand_Back::Register(Screen s, Receiver r) {
    uint64_t id = g_next_id++;
    // An empty receiver still takes the slot, so Active() can be true while Has_Receiver() is
    // false.
    slot(s) = Slot{id, std::move(r)};
    return Registration(s, id);
}

Video_Reward_Hand_Back::Registration Video_Reward_Hand_Back::Register_Home(Receiver r) {
    return Register(Screen::Home, std::move(r));
}

Video_Reward_Hand_Back::Registration Video_Reward_Hand_Back::Register_Play(Receiver r) {
    return Register(Screen::Play, std::move(r));
}

bool Video_Reward_Hand_Back::Has_Receiver(Screen s) {
    return slot(s).receiver != nullptr;
}

int Video_Reward_Hand_Back::Hand_Back() {
    int paid = 0;
    for (Screen s : {Screen::Home, Screen::Play}) {
        // A copy: the receiver may release its own registration while it runs.
        Receiver r = slot(s).receiver;
        if (!r) continue;
        r();
        ++paid;
    }
    return paid;
}
