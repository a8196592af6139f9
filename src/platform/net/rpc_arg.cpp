/*
 * Compares RpcArg values and prints them for logs, choosing by the type tag the one field that
 * counts; the other fields are ignored.
 */
#include "platform/net/rpc_arg.h"

#include <cstdio>

#include "platform/net/net_player.h"

namespace eng {

// Defined here because the body needs the full NetPlayer, which the header only declares ahead.
RpcArg RpcArg::of(const NetPlayer& p) {
    return player(p.actor);
}

bool RpcArg::operator==(const RpcArg& o) const {
    if (type != o.type) return false;
    switch (type) {
        case Type::Int:
        case Type::Player:
            // Both kinds keep their number in i; the type test above keeps int 3 from equalling
            // player 3.
            return i == o.i;
        case Type::Float:
            return f == o.f;
        case Type::Bool:
            return b == o.b;
        case Type::String:
            return s == o.s;
        case Type::Vector:
            return v == o.v;
        case Type::Rotation:
            // Compared component by component, so q and -q differ although they turn a vector the
            // same way.
            return q.x == o.q.x && q.y == o.q.y && q.z == o.q.z && q.w == o.q.w;
        case Type::None:
            return true;
    }
    return false;
}

std::string to_string(const RpcArg& a) {
    char buf[96];
    switch (a.type) {
        case RpcArg::Type::Int:
            return "int " + std::to_string(a.i);
        case RpcArg::Type::Float:
            std::snprintf(buf, sizeof buf, "float %g", a.f);
            return buf;
        case RpcArg::Type::Bool:
            return a.b ? "bool true" : "bool false";
        case RpcArg::Type::String:
            return "string \"" + a.s + "\"";
        case RpcArg::Type::Player:
            return "player " + std::to_string(a.i);
        case RpcArg::Type::Vector:
            std::snprintf(buf, sizeof buf, "vector (%g, %g, %g)", a.v.x, a.v.y, a.v.z);
            return buf;
        case RpcArg::Type::Rotation:
            std::snprintf(buf, sizeof buf, "rotation (%g, %g, %g, %g)", a.q.x, a.q.y, a.q.z, a.q.w);
            return buf;
        case RpcArg::Type::None:
            return "none";
    }
    // Reached only when type holds a value outside the enumerators.
    return "?";
}

}  // namespace eng
