// The message catalogue of the room service, declared once for both sides. Each
// message lists its fields exactly once, in wire order, in `fields`; the same list
// writes and reads it (ByteWriter / ByteReader), so sending and receiving cannot
// drift apart. The server stamps every sender field; clients never send one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/limits.h"
#include "protocol/value.h"

namespace eng::wire {

// The first byte of every message. Client requests lie below 64, server messages above.
enum class Op : uint8_t {
    Hello = 1,
    SetNickname,
    JoinLobby,
    LeaveLobby,
    CreateRoom,
    JoinRoom,
    JoinRandomRoom,
    LeaveRoom,
    SetPlayerProperties,
    SetRoomProperties,
    SetRoomFlags,
    Rpc,
    Instantiate,
    Destroy,
    DestroyPlayerObjects,
    DestroyAll,
    Pose,
    Ping,
    LoadScene,
    Rejoin,
    ClaimTicket,

    Welcome = 64,
    Refused,
    LobbyJoined,
    LobbyLeft,
    RoomList,
    RoomJoined,
    OpFailed,
    RoomLeft,
    PlayerJoined,
    PlayerLeft,
    MasterChanged,
    PlayerPropertiesChanged,
    RoomPropertiesChanged,
    RoomFlagsChanged,
    RpcEvent,
    Instantiated,
    Destroyed,
    PoseEvent,
    Pong,
    SceneLoad,
    NicknameChanged,
    Notice,
    RejoinSecret,
    PlayerActivity,
    Handover,
};

// The last client request and the last server message (range checks).
inline constexpr Op kLastClientOp = Op::ClaimTicket;
inline constexpr Op kLastServerOp = Op::Handover;
// Whether a byte names a client request.
inline bool is_client_op(uint8_t op) {
    return op >= static_cast<uint8_t>(Op::Hello) && op <= static_cast<uint8_t>(kLastClientOp);
}
// Readable name of an op, for logs.
std::string_view op_name(Op op);

// Why the server refused a connection or a request (docs/protocol.md lists the texts).
enum class ErrorCode : uint8_t {
    None,
    ProtocolMismatch,  // the client speaks another protocol version
    VersionMismatch,   // the client's application version is not served here
    ServerFull,        // no connection slot left
    ServerShutdown,    // the server is stopping
    Malformed,         // a message broke the wire format; the connection is closed
    NotWelcomed,       // a request before the handshake
    InvalidName,       // empty or unusable name
    NameTaken,         // a room of that name exists
    RoomNotFound,      // no such room (or it closed)
    RoomFull,          // the room has its maximum of players
    RoomClosed,        // the room is not open for joining
    NoMatchFound,      // no open, visible room with space fits
    AlreadyInRoom,     // leave the current room first
    NotInRoom,         // the request needs a room
    NotAllowed,        // only the master client / the owner may do this
    RateLimited,       // too many requests; this one was dropped
    TooLarge,          // a table or buffer would grow past its bound
    BadView,           // a view id that is not this client's to use, or unknown
    UnknownActor,      // no player with that actor number in the room
    Flooding,          // sustained traffic far over the limits; the connection is closed
    Backlogged,        // the client does not take in what it is sent; the connection is closed
    BadTicket,         // a hand-over ticket that is unknown, spent, expired or not for this host
};
inline constexpr ErrorCode kLastErrorCode = ErrorCode::BadTicket;
// Readable text of an error code.
std::string_view error_text(ErrorCode code);

// Who receives a remote call.
enum class Target : uint8_t { All, Others, AllBuffered };

// ---- records shared by several messages ----

// How a room is made (create request) and what it is (snapshots).
struct RoomOptions {
    uint8_t max_players = 0;       // 0: the server's maximum
    bool visible = true;           // listed in the lobby; an invisible room is joined by name only
    bool open = true;              // accepts joins
    bool cleanup_on_leave = true;  // a leaver's objects and buffered calls go with him
    PropertyList properties;
    std::vector<std::string> lobby_properties;  // keys the lobby's room list shows
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.u8(m.max_players);
        io.boolean(m.visible);
        io.boolean(m.open);
        io.boolean(m.cleanup_on_leave);
        io.props(m.properties, kMaxProperties);
        io.names(m.lobby_properties, kMaxLobbyProperties, kMaxKeyBytes);
        if (m.max_players > kMaxPlayersPerRoom) io.fail("max players out of range");
    }
};

// One room of the lobby's list; `removed` tells the lobby to drop it.
struct RoomListEntry {
    std::string name;
    uint8_t player_count = 0;
    uint8_t max_players = 0;
    bool open = true;
    bool visible = true;
    bool removed = false;
    PropertyList properties;  // only the lobby-visible keys
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.name, kMaxRoomNameBytes);
        io.u8(m.player_count);
        io.u8(m.max_players);
        io.boolean(m.open);
        io.boolean(m.visible);
        io.boolean(m.removed);
        io.props(m.properties, kMaxLobbyProperties);
    }
};

// A player of a room.
struct MemberInfo {
    int32_t actor = 0;
    std::string nickname;
    PropertyList properties;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.name(m.nickname, kMaxNicknameBytes);
        io.props(m.properties, kMaxProperties);
    }
};

// A room as a joining client first sees it.
struct RoomSnapshot {
    std::string name;
    RoomOptions options;
    std::vector<MemberInfo> members;  // ascending actor numbers
    int32_t master = 0;
    std::string scene;  // the room-wide scene, "" until the master loads one
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.name, kMaxRoomNameBytes);
        io.record(m.options);
        io.list(m.members, kMaxPlayersPerRoom);
        io.actor(m.master);
        io.name(m.scene, kMaxSceneBytes);
    }
};

// A networked object as it is built: its block of view ids, its template and pose.
struct ObjectSpec {
    int32_t view = 0;        // first view id of the object (the owner's range)
    uint8_t view_count = 1;  // views of the object, numbered from `view`
    std::string template_name;
    Vec3f position;
    Quatf rotation;
    std::vector<Value> data;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.view(m.view);
        io.u8(m.view_count);
        io.name(m.template_name, kMaxTemplateBytes);
        io.vec3(m.position);
        io.quat(m.rotation);
        io.values(m.data, kMaxArgs);
        if (m.view_count < 1 || m.view_count > kMaxViewsPerObject) io.fail("view count");
    }
};

// One pose of a networked object, stamped with the sender's network time.
struct PoseSpec {
    int32_t view = 0;
    double time = 0;
    Vec3f position;
    Quatf rotation;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.view(m.view);
        io.time(m.time);
        io.vec3(m.position);
        io.quat(m.rotation);
    }
};

// ---- client requests ----

// First message of a connection: who is speaking, and which game version.
struct Hello {
    static constexpr Op kOp = Op::Hello;
    uint16_t protocol = kProtocolVersion;
    std::string app_version;
    std::string nickname;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.u16(m.protocol);
        io.name(m.app_version, kMaxVersionBytes);
        io.name(m.nickname, kMaxNicknameBytes);
    }
};
struct SetNickname {
    static constexpr Op kOp = Op::SetNickname;
    std::string nickname;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.nickname, kMaxNicknameBytes);
    }
};
struct JoinLobby {
    static constexpr Op kOp = Op::JoinLobby;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
struct LeaveLobby {
    static constexpr Op kOp = Op::LeaveLobby;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
struct CreateRoom {
    static constexpr Op kOp = Op::CreateRoom;
    std::string name;  // "" lets the server pick a unique name
    RoomOptions options;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.name, kMaxRoomNameBytes);
        io.record(m.options);
    }
};
struct JoinRoom {
    static constexpr Op kOp = Op::JoinRoom;
    std::string name;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.name, kMaxRoomNameBytes);
    }
};
struct JoinRandomRoom {
    static constexpr Op kOp = Op::JoinRandomRoom;
    PropertyList expected;  // room properties a candidate must have
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.props(m.expected, kMaxLobbyProperties);
    }
};
struct LeaveRoom {
    static constexpr Op kOp = Op::LeaveRoom;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
struct SetPlayerProperties {
    static constexpr Op kOp = Op::SetPlayerProperties;
    int32_t actor = 0;  // whose properties (any member of the room)
    PropertyList changes;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.props(m.changes, kMaxProperties);
    }
};
struct SetRoomProperties {
    static constexpr Op kOp = Op::SetRoomProperties;
    PropertyList changes;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.props(m.changes, kMaxProperties);
    }
};
struct SetRoomFlags {
    static constexpr Op kOp = Op::SetRoomFlags;
    bool set_open = false;
    bool open = true;
    bool set_visible = false;
    bool visible = true;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.boolean(m.set_open);
        io.boolean(m.open);
        io.boolean(m.set_visible);
        io.boolean(m.visible);
    }
};
struct Rpc {
    static constexpr Op kOp = Op::Rpc;
    int32_t view = 0;
    std::string method;
    Target target = Target::All;
    std::vector<Value> args;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.view(m.view);
        io.name(m.method, kMaxMethodBytes);
        io.enumeration(m.target, Target::AllBuffered);
        io.values(m.args, kMaxArgs);
    }
};
struct Instantiate {
    static constexpr Op kOp = Op::Instantiate;
    ObjectSpec object;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.record(m.object);
    }
};
struct Destroy {
    static constexpr Op kOp = Op::Destroy;
    int32_t view = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.view(m.view);
    }
};
struct DestroyPlayerObjects {
    static constexpr Op kOp = Op::DestroyPlayerObjects;
    int32_t actor = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
    }
};
struct DestroyAll {
    static constexpr Op kOp = Op::DestroyAll;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
// The owner's pose of a networked object, on the unreliable channel.
struct Pose {
    static constexpr Op kOp = Op::Pose;
    PoseSpec pose;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.record(m.pose);
    }
};
// A clock sample request, on the unreliable channel.
struct Ping {
    static constexpr Op kOp = Op::Ping;
    double client_time = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.time(m.client_time);
    }
};
// The master client moves the whole room to a scene.
struct LoadScene {
    static constexpr Op kOp = Op::LoadScene;
    std::string scene;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.scene, kMaxSceneBytes);
    }
};

// ---- server messages ----

struct Welcome {
    static constexpr Op kOp = Op::Welcome;
    uint16_t protocol = kProtocolVersion;
    uint32_t session = 0;
    double server_time = 0;
    std::string nickname;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.u16(m.protocol);
        io.u32(m.session);
        io.time(m.server_time);
        io.name(m.nickname, kMaxNicknameBytes);
    }
};
// The handshake failed; the server closes the connection after this.
struct Refused {
    static constexpr Op kOp = Op::Refused;
    ErrorCode code = ErrorCode::None;
    std::string reason;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.enumeration(m.code, kLastErrorCode);
        io.text(m.reason, kMaxReasonBytes);
    }
};
struct LobbyJoined {
    static constexpr Op kOp = Op::LobbyJoined;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
struct LobbyLeft {
    static constexpr Op kOp = Op::LobbyLeft;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
// A change of the lobby's room list (the first one after joining is the whole list);
// `more` says another part of the same update follows.
struct RoomList {
    static constexpr Op kOp = Op::RoomList;
    std::vector<RoomListEntry> entries;
    bool more = false;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.list(m.entries, kMaxRoomListEntries);
        io.boolean(m.more);
    }
};
struct RoomJoined {
    static constexpr Op kOp = Op::RoomJoined;
    bool created = false;
    int32_t local_actor = 0;
    RoomSnapshot room;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.boolean(m.created);
        io.actor(m.local_actor);
        io.record(m.room);
    }
};
// A request was refused; nothing changed.
struct OpFailed {
    static constexpr Op kOp = Op::OpFailed;
    uint8_t request = 0;  // the Op of the refused request
    ErrorCode code = ErrorCode::None;
    std::string reason;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.u8(m.request);
        io.enumeration(m.code, kLastErrorCode);
        io.text(m.reason, kMaxReasonBytes);
        if (!is_client_op(m.request)) io.fail("request op out of range");
    }
};
struct RoomLeft {
    static constexpr Op kOp = Op::RoomLeft;
    template <class Io, class M>
    static void fields(Io&, M&) {}
};
struct PlayerJoined {
    static constexpr Op kOp = Op::PlayerJoined;
    MemberInfo member;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.record(m.member);
    }
};
struct PlayerLeft {
    static constexpr Op kOp = Op::PlayerLeft;
    int32_t actor = 0;
    bool dropped = false;  // the connection was lost, not closed by the player
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.boolean(m.dropped);
    }
};
struct MasterChanged {
    static constexpr Op kOp = Op::MasterChanged;
    int32_t actor = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
    }
};
struct PlayerPropertiesChanged {
    static constexpr Op kOp = Op::PlayerPropertiesChanged;
    int32_t actor = 0;
    int32_t sender = 0;
    PropertyList changes;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.actor(m.sender);
        io.props(m.changes, kMaxProperties);
    }
};
struct RoomPropertiesChanged {
    static constexpr Op kOp = Op::RoomPropertiesChanged;
    int32_t sender = 0;
    PropertyList changes;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.sender);
        io.props(m.changes, kMaxProperties);
    }
};
struct RoomFlagsChanged {
    static constexpr Op kOp = Op::RoomFlagsChanged;
    int32_t sender = 0;
    bool open = true;
    bool visible = true;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.sender);
        io.boolean(m.open);
        io.boolean(m.visible);
    }
};
struct RpcEvent {
    static constexpr Op kOp = Op::RpcEvent;
    int32_t sender = 0;
    int32_t view = 0;
    std::string method;
    std::vector<Value> args;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.sender);
        io.view(m.view);
        io.name(m.method, kMaxMethodBytes);
        io.values(m.args, kMaxArgs);
    }
};
struct Instantiated {
    static constexpr Op kOp = Op::Instantiated;
    int32_t owner = 0;
    ObjectSpec object;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.owner);
        io.record(m.object);
    }
};
struct Destroyed {
    static constexpr Op kOp = Op::Destroyed;
    int32_t view = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.view(m.view);
    }
};
struct PoseEvent {
    static constexpr Op kOp = Op::PoseEvent;
    int32_t sender = 0;
    PoseSpec pose;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.sender);
        io.record(m.pose);
    }
};
struct Pong {
    static constexpr Op kOp = Op::Pong;
    double client_time = 0;
    double server_time = 0;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.time(m.client_time);
        io.time(m.server_time);
    }
};
struct SceneLoad {
    static constexpr Op kOp = Op::SceneLoad;
    int32_t sender = 0;
    std::string scene;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.sender);
        io.name(m.scene, kMaxSceneBytes);
    }
};
struct NicknameChanged {
    static constexpr Op kOp = Op::NicknameChanged;
    int32_t actor = 0;
    std::string nickname;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.name(m.nickname, kMaxNicknameBytes);
    }
};
// Something the client should know that is not the answer to a request
// (a rate limit reached, the server stopping).
struct Notice {
    static constexpr Op kOp = Op::Notice;
    ErrorCode code = ErrorCode::None;
    std::string text;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.enumeration(m.code, kLastErrorCode);
        io.text(m.text, kMaxReasonBytes);
    }
};

// A client whose connection dropped takes its place in the room back, within the
// server's grace, with the secret the server gave it for that place.
struct Rejoin {
    static constexpr Op kOp = Op::Rejoin;
    std::string room;
    int32_t actor = 0;
    std::string secret;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.room, kMaxRoomNameBytes);
        io.actor(m.actor);
        io.name(m.secret, kMaxRejoinSecretBytes);
    }
};
// Follows RoomJoined: what takes this place back after a dropped connection.
struct RejoinSecret {
    static constexpr Op kOp = Op::RejoinSecret;
    std::string secret;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.secret, kMaxRejoinSecretBytes);
    }
};
// A member's connection dropped (inactive: its place is kept for the grace) or came back.
struct PlayerActivity {
    static constexpr Op kOp = Op::PlayerActivity;
    int32_t actor = 0;
    bool active = false;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.actor(m.actor);
        io.boolean(m.active);
    }
};

// A server that does not host what the client asked for sends it where that lives: the
// client says goodbye, connects to `host`:`port` (an empty host: the address it already
// uses), says hello and presents the ticket, which the other end checks once and turns
// into the request the client had made. Rooms live on worker loops and on other
// servers; the lobby and matchmaking stay on the client's first one.
struct Handover {
    static constexpr Op kOp = Op::Handover;
    std::string host;
    uint16_t port = 0;
    std::string ticket;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.host, kMaxHostBytes);
        io.u16(m.port);
        io.name(m.ticket, kMaxTicketBytes);
    }
};
// The first request after hello on the end of a hand-over.
struct ClaimTicket {
    static constexpr Op kOp = Op::ClaimTicket;
    std::string ticket;
    template <class Io, class M>
    static void fields(Io& io, M& m) {
        io.name(m.ticket, kMaxTicketBytes);
    }
};

// Everything a client may send.
using ClientMessage =
    std::variant<Hello, SetNickname, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandomRoom,
                 LeaveRoom, SetPlayerProperties, SetRoomProperties, SetRoomFlags, Rpc, Instantiate,
                 Destroy, DestroyPlayerObjects, DestroyAll, Pose, Ping, LoadScene, Rejoin,
                 ClaimTicket>;
// Everything the server may send.
using ServerMessage =
    std::variant<Welcome, Refused, LobbyJoined, LobbyLeft, RoomList, RoomJoined, OpFailed, RoomLeft,
                 PlayerJoined, PlayerLeft, MasterChanged, PlayerPropertiesChanged,
                 RoomPropertiesChanged, RoomFlagsChanged, RpcEvent, Instantiated, Destroyed,
                 PoseEvent, Pong, SceneLoad, NicknameChanged, Notice, RejoinSecret, PlayerActivity,
                 Handover>;

}  // namespace eng::wire
