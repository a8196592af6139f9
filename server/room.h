// One room in memory: its members with their actor numbers and properties, the
// master client, the room-wide scene, and the buffer late joiners replay (the
// instantiations and buffered calls, in the order they were sent).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "protocol/codec.h"
#include "protocol/messages.h"
#include "server/outbox.h"

namespace srv {

// A player in a room.
struct Member {
    int32_t actor = 0;
    SessionId session = 0;
    std::string nickname;
    eng::wire::PropertyList properties;
    // What takes this place back after a dropped connection.
    std::string rejoin_secret;
    // While the connection is gone (session 0), when the place is given up.
    double held_until = 0;
    bool inactive() const { return session == 0; }
};

// A networked object: its owner and the block of view ids it uses.
struct NetObject {
    int32_t owner = 0;
    int32_t first_view = 0;
    int32_t view_count = 1;
    bool holds(int32_t view) const { return view >= first_view && view < first_view + view_count; }
};

// One entry of the late joiners' replay, kept as the bytes members were sent.
struct BufferedEvent {
    int32_t sender = 0;
    int32_t view = 0;  // the view the call addresses, or the object's first view
    bool instantiation = false;
    eng::wire::Bytes bytes;
};

class Room {
  public:
    Room(std::string key, std::string name, std::string app_version, eng::wire::RoomOptions options,
         uint64_t serial);

    // The directory key: the game version and the name, so versions never meet.
    const std::string& key() const { return key_; }
    const std::string& name() const { return name_; }
    const std::string& app_version() const { return app_version_; }
    // Creation order (join-random fills the oldest room first).
    uint64_t serial() const { return serial_; }
    eng::wire::RoomOptions& options() { return options_; }
    const eng::wire::RoomOptions& options() const { return options_; }

    // ---- members ----
    int max_players() const;
    size_t player_count() const { return members_.size(); }
    bool full() const;
    bool empty() const { return members_.empty(); }
    // Adds a player with the next actor number (the room must not be full).
    Member& add_member(SessionId session, std::string nickname);
    // Removes a player; true when the master client moved to someone else.
    bool remove_member(int32_t actor);
    Member* member(int32_t actor);
    const std::vector<Member>& members() const { return members_; }
    // The lowest actor number present (0 when empty).
    int32_t master() const { return master_; }
    // Sessions of every connected member but `except_actor` (0: all).
    void sessions(std::vector<SessionId>& out, int32_t except_actor = 0) const;

    // ---- networked objects and the replay buffer ----
    // Whether no object uses any of these view ids.
    bool views_free(int32_t first, int32_t count) const;
    // The object using `view`, or nullptr.
    const NetObject* object_with_view(int32_t view) const;
    // Whether `bytes` more would fit the buffer bound.
    bool buffer_fits(size_t bytes, size_t limit) const { return buffered_bytes_ + bytes <= limit; }
    size_t buffered_bytes() const { return buffered_bytes_; }
    void add_object(const NetObject& object, eng::wire::Bytes instantiated);
    void add_buffered_call(int32_t sender, int32_t view, eng::wire::Bytes call);
    // Removes an object, its instantiation and every buffered call on its views.
    void remove_object(int32_t first_view);
    // First view ids of the objects of `owner` (0: of everyone).
    std::vector<int32_t> objects_of(int32_t owner) const;
    // Removes the buffered calls `sender` made.
    void remove_calls_of(int32_t sender);
    // Drops every object and buffered call.
    void clear_buffer();
    const std::list<BufferedEvent>& buffer() const { return buffer_; }
    const std::vector<NetObject>& objects() const { return objects_; }

    // ---- room state ----
    // The scene the master moved the room to ("" until then).
    std::string scene;
    // Whether the lobby currently lists this room (so a later change sends a removal).
    bool listed = false;
    // The room's properties restricted to the lobby-visible keys.
    eng::wire::PropertyList lobby_properties() const;
    // What a joining client is told.
    eng::wire::RoomSnapshot snapshot() const;

  private:
    void drop_event(std::list<BufferedEvent>::iterator it);

    std::string key_, name_, app_version_;
    eng::wire::RoomOptions options_;
    uint64_t serial_;
    std::vector<Member> members_;  // ascending actor numbers
    int32_t next_actor_ = 1;
    int32_t master_ = 0;
    std::vector<NetObject> objects_;
    std::list<BufferedEvent> buffer_;
    size_t buffered_bytes_ = 0;
};

}  // namespace srv
