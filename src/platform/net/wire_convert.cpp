/*
 * Translates between the client's values and their wire forms, in both directions. Single values
 * go through a switch on their type, and the list and property versions call that switch for each
 * element, so a new value type needs a case in both switches. Order is kept in argument lists,
 * since a remote call matches its arguments by position.
 */
#include "platform/net/wire_convert.h"

namespace eng {

wire::Vec3f to_wire(Vec3 v) {
    return {v.x, v.y, v.z};
}
wire::Quatf to_wire(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 from_wire(wire::Vec3f v) {
    return {v.x, v.y, v.z};
}
Quat from_wire(wire::Quatf q) {
    // Brought back to unit length on arrival, so (0, 0, 0, 2) becomes (0, 0, 0, 1). Sending does
    // not do this.
    return Quat(q.x, q.y, q.z, q.w).normalized();
}

wire::Value to_wire(const RpcArg& a) {
    switch (a.type) {
        case RpcArg::Type::Int:
            return static_cast<int32_t>(a.i);
        case RpcArg::Type::Float:
            return a.f;
        case RpcArg::Type::Bool:
            return a.b;
        case RpcArg::Type::String:
            return a.s;
        case RpcArg::Type::Player:
            // Wrapped so that the receiver can tell an actor number from a plain int.
            return wire::PlayerRef{a.i};
        case RpcArg::Type::Vector:
            return to_wire(a.v);
        case RpcArg::Type::Rotation:
            return to_wire(a.q);
        case RpcArg::Type::None:
            // Nil carries the removal mark of a change set; from_wire() turns it back into None.
            return wire::Nil{};
    }
    // A type outside the enumerators is sent as Nil too.
    return wire::Nil{};
}

RpcArg from_wire(const wire::Value& v) {
    switch (wire::type_of(v)) {
        case wire::ValueType::Nil:
            return RpcArg::none();
        case wire::ValueType::Int:
            return RpcArg::of(static_cast<int>(std::get<int32_t>(v)));
        case wire::ValueType::Float:
            return RpcArg::of(std::get<float>(v));
        case wire::ValueType::Bool:
            return RpcArg::of(std::get<bool>(v));
        case wire::ValueType::String:
            return RpcArg::of(std::get<std::string>(v));
        case wire::ValueType::Player:
            return RpcArg::player(std::get<wire::PlayerRef>(v).actor);
        case wire::ValueType::Vector:
            return RpcArg::of(from_wire(std::get<wire::Vec3f>(v)));
        case wire::ValueType::Rotation:
            return RpcArg::of(from_wire(std::get<wire::Quatf>(v)));
    }
    return RpcArg::none();
}

std::vector<wire::Value> to_wire(const std::vector<RpcArg>& args) {
    std::vector<wire::Value> out;
    out.reserve(args.size());
    for (const RpcArg& a : args) out.push_back(to_wire(a));
    return out;
}

std::vector<RpcArg> from_wire(const std::vector<wire::Value>& values) {
    std::vector<RpcArg> out;
    out.reserve(values.size());
    for (const wire::Value& v : values) out.push_back(from_wire(v));
    return out;
}

wire::PropertyList to_wire(const NetProperties& p) {
    wire::PropertyList out;
    out.reserve(p.size());
    // Keys with a None value are sent as well, otherwise a removal would never reach the service.
    for (const auto& [key, value] : p.entries()) out.push_back({key, to_wire(value)});
    return out;
}

NetProperties from_wire(const wire::PropertyList& p) {
    NetProperties out;
    for (const wire::Property& e : p) out.set(e.key, from_wire(e.value));
    return out;
}

}  // namespace eng
