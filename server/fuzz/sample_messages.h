// One well-formed example of every message, with values like the game's. The fuzz
// targets start from them and the codec tests round-trip them.
#pragma once

#include <vector>

#include "protocol/messages.h"

namespace srv::samples {

// Shared by the CreateRoom request and the snapshot in RoomJoined, so both directions carry the
// same options.
inline eng::wire::RoomOptions room_options() {
    using namespace eng::wire;
    RoomOptions o;
    o.max_players = 2;
    o.visible = false;
    o.properties = {
        {"currentRoomTime", int32_t{2}}, {"MaxPingKey", int32_t{500}}, {"Avtar", int32_t{3}}};
    // Each name here is also a key in the properties above; keep the two in step when a key
    // changes.
    o.lobby_properties = {"currentRoomTime", "MaxPingKey", "Avtar"};
    return o;
}

// Every client request.
inline std::vector<eng::wire::ClientMessage> requests() {
    using namespace eng::wire;
    // The order matters to fuzz_seeds, which numbers its files by it and strings the requests into
    // one growing script: Hello leads, and JoinLobby precedes LeaveLobby. The lists mix value
    // types on purpose of coverage: integers, floats, strings, a boolean, Nil, a player reference,
    // a vector and a rotation. Spelling out std::string and int32_t settles which type a value is
    // encoded as.
    return {
        Hello{kProtocolVersion, "1.0", "Ravi"},
        SetNickname{"Zoya"},
        JoinLobby{},
        LeaveLobby{},
        CreateRoom{"Room 4821", room_options()},
        JoinRoom{"4821"},
        JoinRandomRoom{{{"currentRoomTime", int32_t{2}}}},
        LeaveRoom{},
        SetPlayerProperties{2,
                            {{"score", int32_t{3}}, {"fb_id", std::string("0")}, {"gone", Nil{}}}},
        SetRoomProperties{{{"RoomTime", 12.5f}}},
        SetRoomFlags{true, false, true, false},
        Rpc{1001, "SendKhech_Dhil_Data", Target::Others, {10.5f, std::string("Dhil")}},
        Rpc{1002,
            "DeathPlayer",
            Target::AllBuffered,
            {PlayerRef{1}, Vec3f{1, 2, 3}, Quatf{0, 0, 0, 1}, true}},
        Instantiate{{2001, 2, "Player", {1, 2, 3}, {0, 0.7071f, 0, 0.7071f}, {int32_t{5}}}},
        Destroy{2001},
        DestroyPlayerObjects{2},
        DestroyAll{},
        Pose{{2002, 12.25, {4, 5, 6}, {0, 0, 0, 1}}},
        Ping{3.5},
        LoadScene{"PlayArea_IND_Online"},
    };
}

// Every server message.
inline std::vector<eng::wire::ServerMessage> answers() {
    using namespace eng::wire;
    // Filled in by field because it nests three levels deep. The master, 1, must be the number of
    // a listed member, here the first. One member has a property and the other none, so both the
    // filled and the empty list are encoded.
    RoomSnapshot snap;
    snap.name = "NeverDie";
    snap.options = room_options();
    snap.members = {{1, "Ravi", {{"Country", int32_t{1}}}}, {2, "Zoya", {}}};
    snap.master = 1;
    snap.scene = "Loading";
    // OpFailed carries the failed operation as a plain byte, hence the cast from Op. The second
    // room in RoomList has no properties, just as Lobby::entry leaves them out of a removal.
    return {
        Welcome{kProtocolVersion, 42, 1.5, "Ravi"},
        Refused{ErrorCode::VersionMismatch, "game version not served here"},
        LobbyJoined{},
        LobbyLeft{},
        RoomList{{{"NeverDie", 1, 2, true, true, false, {{"currentRoomTime", int32_t{2}}}},
                  {"FirePlay", 0, 2, true, true, true, {}}},
                 true},
        RoomJoined{true, 1, snap},
        OpFailed{static_cast<uint8_t>(Op::JoinRoom), ErrorCode::RoomFull, "room full"},
        RoomLeft{},
        PlayerJoined{{3, "Dev", {{"Avtar", int32_t{4}}}}},
        PlayerLeft{3, true},
        MasterChanged{2},
        PlayerPropertiesChanged{2, 1, {{"IsPlayerReady", true}}},
        RoomPropertiesChanged{1, {{"RoomTime", 3.0f}}},
        RoomFlagsChanged{2, false, false},
        RpcEvent{1, 1001, "DeathPlayer", {PlayerRef{1}}},
        Instantiated{1, {1001, 1, "Kite", {0, 1, 0}, {0, 0, 0, 1}, {}}},
        Destroyed{1001},
        PoseEvent{1, {1001, 2.0, {1, 1, 1}, {0, 0, 0, 1}}},
        Pong{1.0, 2.0},
        SceneLoad{1, "PlayArea_IND_Online"},
        NicknameChanged{1, "Arjun"},
        Notice{ErrorCode::RateLimited, "slow down"},
    };
}

}  // namespace srv::samples
