// Whether an address belongs to this machine: loopback, or one of its interfaces.
// Only then may the client start an embedded server in its place.
#pragma once

#include <string>

namespace eng {

// `host` is a name or a dotted IPv4 address; false when it cannot be resolved.
bool is_local_address(const std::string& host);

}  // namespace eng
