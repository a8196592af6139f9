// Forward declaration of the room player record, for headers that only pass it on.
#pragma once

namespace eng {
struct NetPlayer;
}
