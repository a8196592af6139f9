// The room service's logic, free of any transport: sessions and their handshake,
// the lobby, rooms, properties, remote calls, networked objects, poses, network time
// and room-wide scenes. The transport feeds it decoded-or-not bytes and carries out
// what it sends. It trusts nothing a client says about identity: every call and
// change is stamped with the sender's actor number here.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/codec.h"
#include "protocol/messages.h"
#include "server/directory_lobby.h"
#include "server/guess_guard.h"
#include "server/lobby.h"
#include "server/outbox.h"
#include "server/rate_limiter.h"
#include "server/room.h"
#include "server/room_directory.h"
#include "server/server_config.h"
#include "server/server_log.h"

namespace srv {

// Counters since start, for the log's summaries and the tests.
struct ServiceStats {
    uint64_t messages_in = 0;
    uint64_t bytes_in = 0;
    uint64_t calls = 0;            // remote calls received
    uint64_t poses = 0;            // poses received
    uint64_t relayed = 0;          // messages sent on behalf of another client
    uint64_t rate_limited = 0;     // messages dropped for a rate limit
    uint64_t poses_refused = 0;    // poses for objects the sender does not control
    uint64_t malformed = 0;        // connections closed for bad input
    uint64_t failed_requests = 0;  // requests answered with OpFailed
    uint64_t handovers = 0;        // clients sent to another loop with a ticket
    uint64_t tickets_claimed = 0;  // tickets redeemed here
};

// What one loop of the server does. The single loop (the default) serves the lobby and
// runs the rooms, so it never sends a client anywhere. With workers, the lobby loop runs
// no rooms and the worker loops serve no lobby; each sends a client whose request it
// does not serve to the loop that does (a Handover with a one-time ticket).
struct LoopRole {
    // The loop's RoomHost::id: its rooms are claimed under it and its tickets name it.
    std::string host_id;
    bool lobby = true;
    bool rooms = true;
    // Where a loop that serves no lobby sends JoinLobby.
    RoomHost lobby_host;
};

class RoomService {
  public:
    RoomService(const ServerConfig& config, Outbox& out, ServerLog& log,
                std::unique_ptr<RoomDirectory> directory = nullptr, LoopRole role = {});
    ~RoomService();

    // ---- transport events (`now`: seconds of the server's clock) ----
    void on_connect(SessionId id, std::string address, double now);
    void on_receive(SessionId id, uint8_t channel, std::span<const uint8_t> bytes, double now);
    // The connection ended; `dropped` when it timed out rather than closed.
    void on_disconnect(SessionId id, bool dropped, double now);
    // The end of one pass of the event loop: lobby changes go out.
    void end_pass(double now);
    // The transport listens on `port`: a loop that runs rooms for a lobby elsewhere
    // announces itself in the directory, so the lobby can send clients to it.
    void listening(uint16_t port);
    // Tells every client the server stops (the transport then closes them), and takes
    // the loop out of the directory.
    void shutdown();
    // The transport saw the client begin a message past the client bound.
    void on_oversized(SessionId id);
    // The transport holds more for the client than it may: the client does not read.
    void on_backlogged(SessionId id);
    // Whether the session has finished its handshake.
    bool welcomed(SessionId id) const;

    size_t session_count() const { return sessions_.size(); }
    size_t room_count() const { return rooms_.size(); }
    const ServiceStats& stats() const { return stats_; }
    const LoopRole& role() const { return role_; }
    // A room by game version and name, for tests and logs.
    const Room* find_room(const std::string& app_version, const std::string& name) const;

  private:
    struct Session {
        SessionId id = 0;
        std::string address;
        bool welcomed = false;
        std::string nickname;
        std::string app_version;
        bool in_lobby = false;
        Room* room = nullptr;
        int32_t actor = 0;
        RateLimiter messages, bytes, joins, lobby_joins;
        double last_notice = -1e9;
        double drop_window = 0;
        int drops = 0;
    };

    // ---- sessions (room_service.cpp) ----
    Session* session(SessionId id);
    void handle(Session& s, eng::wire::ClientMessage& msg, double now);
    void on_hello(Session& s, eng::wire::Hello& m, double now);
    bool admit(Session& s, size_t bytes, double now);
    // Closes a session that broke the protocol, with a log line saying how.
    void reject(Session& s, eng::wire::ErrorCode reason, const std::string& what);
    // Cuts a session off at once (bad input, flooding) and cleans up after it.
    void close_session(Session& s, eng::wire::ErrorCode reason, bool dropped);
    void fail(Session& s, eng::wire::Op request, eng::wire::ErrorCode code,
              const std::string& detail = {});
    void send(Session& s, const eng::wire::Bytes& bytes,
              uint8_t channel = eng::wire::kReliableChannel);
    // Sends to every member of `room` but `except_actor` (0: all).
    void broadcast(Room& room, const eng::wire::Bytes& bytes, int32_t except_actor,
                   uint8_t channel = eng::wire::kReliableChannel);

    // ---- lobby and rooms (room_service_rooms.cpp) ----
    void join_lobby(Session& s, double now);
    void leave_lobby(Session& s, bool tell);
    void create_room(Session& s, eng::wire::CreateRoom& m, double now);
    void join_room(Session& s, const eng::wire::JoinRoom& m, double now);
    void join_random(Session& s, const eng::wire::JoinRandomRoom& m);
    // ---- hand-over between loops (room_service_handover.cpp) ----
    // Sends the client to `target` with a ticket for the request being handled.
    void hand_over(Session& s, const RoomHost& target);
    // The loop that should run a new room: the one with the fewest rooms.
    std::optional<RoomHost> pick_worker(const std::string& app_version, double now);
    void claim_ticket(Session& s, const eng::wire::ClaimTicket& m, double now);
    // A claim names its room under a name no loop of the store has taken.
    std::optional<uint64_t> claim_new_name(const std::string& app_version, std::string& name);
    void enter(Session& s, Room& room, bool created);
    void leave_room(Session& s, bool dropped);
    // Takes `actor` out of `room` for good, as the others are told.
    void remove_member(Room& room, int32_t actor, bool dropped);
    // ---- a second chance after a dropped connection (room_service_rejoin.cpp) ----
    // Keeps the dropped session's place in its room for the grace.
    void hold_place(Session& s, double now);
    void rejoin(Session& s, const eng::wire::Rejoin& m, double now);
    // Gives up the places whose grace ran out.
    void expire_places(double now);
    std::string new_secret();
    void close_room(Room& room);
    void set_nickname(Session& s, eng::wire::SetNickname& m);
    void set_player_properties(Session& s, eng::wire::SetPlayerProperties& m);
    void set_room_properties(Session& s, eng::wire::SetRoomProperties& m);
    void set_room_flags(Session& s, const eng::wire::SetRoomFlags& m);
    void room_changed(Room& room);
    static std::string room_key(const std::string& app_version, const std::string& name);

    // ---- calls, objects, poses, scenes (room_service_objects.cpp) ----
    void rpc(Session& s, eng::wire::Rpc& m);
    void instantiate(Session& s, eng::wire::Instantiate& m);
    void destroy(Session& s, const eng::wire::Destroy& m);
    void destroy_player_objects(Session& s, const eng::wire::DestroyPlayerObjects& m);
    void destroy_all(Session& s);
    void destroy_object(Room& room, int32_t first_view, int32_t except_actor);
    void pose(Session& s, eng::wire::Pose& m);
    void ping(Session& s, const eng::wire::Ping& m, double now);
    void load_scene(Session& s, eng::wire::LoadScene& m);
    bool in_room(Session& s, eng::wire::Op request);
    bool is_master(Session& s, eng::wire::Op request);
    bool presentable(Session& s, eng::wire::Op request);

    const ServerConfig& config_;
    Outbox& out_;
    ServerLog& log_;
    std::unique_ptr<RoomDirectory> directory_;
    LoopRole role_;
    bool registered_ = false;
    Lobby lobby_;
    // The room list of a lobby loop that runs no rooms: the directory's.
    DirectoryLobby directory_lobby_;
    // The request being handled, as the client encoded it (a ticket carries it).
    std::span<const uint8_t> request_;
    // Rooms per worker as the lobby last counted them, plus those it sent since.
    std::map<std::string, int> worker_rooms_;
    uint64_t counted_generation_ = ~uint64_t{0};
    double last_count_ = -1e9;
    std::unordered_map<SessionId, Session> sessions_;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;  // by room key
    std::map<uint64_t, Room*> rooms_in_order_;
    uint64_t next_serial_ = 1;
    // Failed joins by name (guessing room codes from many connections and addresses).
    GuessGuard guesses_;
    double last_prune_ = 0;
    double last_lobby_flush_ = -1e9;
    // Handshake deadlines in the order connections came.
    std::deque<std::pair<double, SessionId>> hello_deadlines_;
    ServiceStats stats_;
    std::vector<SessionId> scratch_;
    // Places kept for dropped players, in the order their grace runs out: (deadline,
    // room key, actor).
    struct HeldPlace {
        double until;
        std::string room_key;
        int32_t actor;
    };
    std::deque<HeldPlace> held_;
    std::mt19937_64 secrets_{std::random_device{}()};
};

}  // namespace srv
