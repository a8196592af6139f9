/*
 * Keeps a room's members, networked objects and replay buffer consistent with one another. An
 * object lives in two places, the object list and its instantiation event in the buffer, and the
 * view ids tie the two together when it is removed. Each change to the buffer also adjusts the
 * byte count that buffer_fits() tests. The master is always taken from the front of the member
 * list, which relies on that list staying sorted by actor number.
 */
#include "server/room.h"

#include <algorithm>

namespace srv {

using namespace eng::wire;

Room::Room(std::string key, std::string name, std::string app_version, RoomOptions options,
           uint64_t serial)
    : key_(std::move(key)),
      name_(std::move(name)),
      app_version_(std::move(app_version)),
      options_(std::move(options)),
      serial_(serial) {}

int Room::max_players() const {
    return options_.max_players == 0 ? kMaxPlayersPerRoom : options_.max_players;
}

// Actor numbers are not reused after a player leaves, so a room can run out of them and count as
// full while it still has places.
bool Room::full() const {
    return static_cast<int>(members_.size()) >= max_players() || next_actor_ > kMaxActor;
}

// The returned reference points into a vector, so it holds only until the next member is added or
// removed.
Member& Room::add_member(SessionId session, std::string nickname) {
    Member m;
    m.actor = next_actor_++;
    m.session = session;
    m.nickname = std::move(nickname);
    // Actor numbers only grow, so appending keeps the list sorted.
    members_.push_back(std::move(m));
    if (master_ == 0) master_ = members_.front().actor;
    return members_.back();
}

bool Room::remove_member(int32_t actor) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& m) { return m.actor == actor; });
    if (it == members_.end()) return false;
    members_.erase(it);
    // With members 1, 2 and 3, removing 1 makes 2 the master and returns true; removing 3 changes
    // nothing and returns false. When the last member leaves, the master becomes 0 and the result
    // is false, as nobody took over.
    const int32_t before = master_;
    master_ = members_.empty() ? 0 : members_.front().actor;
    return before != master_ && master_ != 0;
}

Member* Room::member(int32_t actor) {
    for (Member& m : members_)
        if (m.actor == actor) return &m;
    return nullptr;
}

void Room::sessions(std::vector<SessionId>& out, int32_t except_actor) const {
    out.clear();
    // Session 0 marks a place held for a dropped player, which has no connection to send to.
    for (const Member& m : members_)
        if (m.actor != except_actor && m.session != 0) out.push_back(m.session);
}

bool Room::views_free(int32_t first, int32_t count) const {
    for (const NetObject& o : objects_)
        if (first < o.first_view + o.view_count && o.first_view < first + count) return false;
    return true;
}

const NetObject* Room::object_with_view(int32_t view) const {
    for (const NetObject& o : objects_)
        if (o.holds(view)) return &o;
    return nullptr;
}

void Room::add_object(const NetObject& object, Bytes instantiated) {
    objects_.push_back(object);
    // The size must be read before the bytes are moved into the buffer.
    buffered_bytes_ += instantiated.size();
    buffer_.push_back({object.owner, object.first_view, true, std::move(instantiated)});
}

void Room::add_buffered_call(int32_t sender, int32_t view, Bytes call) {
    buffered_bytes_ += call.size();
    buffer_.push_back({sender, view, false, std::move(call)});
}

void Room::drop_event(std::list<BufferedEvent>::iterator it) {
    // The size is subtracted first because erasing destroys the event that holds it.
    buffered_bytes_ -= it->bytes.size();
    buffer_.erase(it);
}

void Room::remove_object(int32_t first_view) {
    auto o = std::find_if(objects_.begin(), objects_.end(),
                          [&](const NetObject& x) { return x.first_view == first_view; });
    if (o == objects_.end()) return;
    // A copy, since the erase below invalidates the iterator and the view range is still needed
    // for the buffer.
    const NetObject gone = *o;
    objects_.erase(o);
    for (auto it = buffer_.begin(); it != buffer_.end();) {
        auto next = std::next(it);
        if (gone.holds(it->view)) drop_event(it);
        it = next;
    }
}

std::vector<int32_t> Room::objects_of(int32_t owner) const {
    std::vector<int32_t> out;
    for (const NetObject& o : objects_)
        if (owner == 0 || o.owner == owner) out.push_back(o.first_view);
    return out;
}

void Room::remove_calls_of(int32_t sender) {
    for (auto it = buffer_.begin(); it != buffer_.end();) {
        auto next = std::next(it);
        // Instantiations stay, because their objects are still in the room and late joiners must
        // be able to create them.
        if (!it->instantiation && it->sender == sender) drop_event(it);
        it = next;
    }
}

void Room::clear_buffer() {
    objects_.clear();
    buffer_.clear();
    buffered_bytes_ = 0;
}

PropertyList Room::lobby_properties() const {
    PropertyList out;
    for (const std::string& key : options_.lobby_properties)
        if (const Property* p = find_property(options_.properties, key)) out.push_back(*p);
    return out;
}

RoomSnapshot Room::snapshot() const {
    RoomSnapshot s;
    s.name = name_;
    s.options = options_;
    s.master = master_;
    s.scene = scene;
    s.members.reserve(members_.size());
    // Members whose connection dropped are included; their session and rejoin secret are not
    // copied.
    for (const Member& m : members_) s.members.push_back({m.actor, m.nickname, m.properties});
    return s;
}

}  // namespace srv
