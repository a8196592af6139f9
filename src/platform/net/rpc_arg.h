// A typed value of a remote call or a custom property: 32-bit int, 32-bit float,
// bool, string, player reference, vector or rotation. `None` marks a property to
// remove in a change set.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/net/net_player_fwd.h"

namespace eng {

struct RpcArg {
    enum class Type { Int, Float, Bool, String, Player, Vector, Rotation, None } type = Type::Int;
    int i = 0;       // Int, and the actor number of a Player
    float f = 0;     // Float
    bool b = false;  // Bool
    std::string s;   // String
    Vec3 v;          // Vector
    Quat q;          // Rotation

    static RpcArg of(int v) {
        return make(Type::Int, [&](RpcArg& a) { a.i = v; });
    }
    static RpcArg of(float v) {
        return make(Type::Float, [&](RpcArg& a) { a.f = v; });
    }
    // Doubles travel as 32-bit floats.
    static RpcArg of(double v) { return of(static_cast<float>(v)); }
    static RpcArg of(bool v) {
        return make(Type::Bool, [&](RpcArg& a) { a.b = v; });
    }
    static RpcArg of(std::string v) {
        return make(Type::String, [&](RpcArg& a) { a.s = std::move(v); });
    }
    static RpcArg of(const char* v) { return of(std::string(v)); }
    // A player reference: the player's actor number in the room.
    static RpcArg of(const NetPlayer& p);
    static RpcArg of(Vec3 v) {
        return make(Type::Vector, [&](RpcArg& a) { a.v = v; });
    }
    static RpcArg of(Quat v) {
        return make(Type::Rotation, [&](RpcArg& a) { a.q = v; });
    }
    static RpcArg player(int actor) {
        return make(Type::Player, [&](RpcArg& a) { a.i = actor; });
    }
    // The removal marker of a property change set.
    static RpcArg none() {
        return make(Type::None, [](RpcArg&) {});
    }

    bool operator==(const RpcArg& o) const;

  private:
    template <class Fn>
    static RpcArg make(Type t, Fn fill) {
        RpcArg a;
        a.type = t;
        fill(a);
        return a;
    }
};

// Readable form of a value, for logs ("int 3", "string \"Dhil\"").
std::string to_string(const RpcArg& a);

}  // namespace eng
