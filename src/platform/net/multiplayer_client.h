// The game's door to the realtime room service. Until a client is installed the
// game talks to an offline one: never connected, in no room, and every send is
// dropped, so behaviours written for online rooms run unchanged offline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net_player.h"

namespace eng {

class NetworkView;

// Who receives a remote call.
enum class RpcTarget { All, Others, AllBuffered };

// A typed value carried by a remote call.
struct RpcArg {
    enum class Type { Int, Float, Bool, String } type = Type::Int;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    static RpcArg of(int v) { return {Type::Int, v, 0, false, {}}; }
    static RpcArg of(float v) { return {Type::Float, 0, v, false, {}}; }
    static RpcArg of(bool v) { return {Type::Bool, 0, 0, v, {}}; }
    static RpcArg of(std::string v) { return {Type::String, 0, 0, false, std::move(v)}; }
};

class MultiplayerClient {
public:
    virtual ~MultiplayerClient() = default;
    // Connected to the service (and welcomed by it).
    virtual bool connected() const = 0;
    // Inside a room.
    virtual bool in_room() const = 0;
    // The local player (invalid outside a room).
    virtual NetPlayer local_player() const = 0;
    // A room member by actor number (invalid when absent).
    virtual NetPlayer player(int actor) const = 0;
    // Sends a remote call by method name on a networked object.
    virtual void rpc(const NetworkView& view, std::string_view method, RpcTarget target,
                     std::vector<RpcArg> args) = 0;
};

// The offline client: nothing is sent, nobody is there.
class OfflineClient : public MultiplayerClient {
public:
    bool connected() const override { return false; }
    bool in_room() const override { return false; }
    NetPlayer local_player() const override { return {}; }
    NetPlayer player(int) const override { return {}; }
    void rpc(const NetworkView&, std::string_view, RpcTarget, std::vector<RpcArg>) override {}
};

// The client of this run (the offline one until another is installed; not owned).
MultiplayerClient& multiplayer();
void set_multiplayer(MultiplayerClient* client);

}  // namespace eng
