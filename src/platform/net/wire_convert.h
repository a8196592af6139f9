// Between the client's values (RpcArg, NetProperties, engine vectors) and the wire's.
#pragma once

#include <vector>

#include "platform/net/net_properties.h"
#include "platform/net/net_types.h"
#include "protocol/messages.h"
#include "platform/net/rpc_arg.h"

namespace eng {

// None and Nil stand for each other, so removals survive the trip.
wire::Value to_wire(const RpcArg& a);
RpcArg from_wire(const wire::Value& v);
std::vector<wire::Value> to_wire(const std::vector<RpcArg>& args);
std::vector<RpcArg> from_wire(const std::vector<wire::Value>& values);
wire::PropertyList to_wire(const NetProperties& p);
NetProperties from_wire(const wire::PropertyList& p);
wire::Vec3f to_wire(Vec3 v);
wire::Quatf to_wire(Quat q);
Vec3 from_wire(wire::Vec3f v);
// The result is normalized, so a quaternion that was not of unit length does not come back as it
// was sent.
Quat from_wire(wire::Quatf q);

}  // namespace eng
