/*
 * Registers getters that read the multiplayer client at the moment a script asks, so nothing is
 * cached here. Every answer becomes a double, with flags as 1 or 0.
 */
#include "app/net_values.h"

#include "platform/backend/headless/value_registry.h"
#include "platform/net/multiplayer_client.h"
#include "platform/ui/input_field.h"

void register_net_values(eng::ValueRegistry& v) {
    // The enumeration's order is the documented numbering: 0 disconnected ... 8 reconnecting.
    v.add("net_state", [] { return static_cast<double>(eng::multiplayer().state()); });
    v.add("net_connected", [] { return eng::multiplayer().connected() ? 1.0 : 0.0; });
    v.add("net_in_lobby", [] { return eng::multiplayer().in_lobby() ? 1.0 : 0.0; });
    v.add("net_lobby_rooms",
          [] { return static_cast<double>(eng::multiplayer().room_list().size()); });
    v.add("net_in_room", [] { return eng::multiplayer().in_room() ? 1.0 : 0.0; });
    v.add("net_room_players", [] {
        eng::MultiplayerClient& mp = eng::multiplayer();
        // The current room is consulted only while in one; outside a room the count is 0.
        return mp.in_room() ? static_cast<double>(mp.current_room().player_count) : 0.0;
    });
    v.add("net_room_name_length", [] {
        eng::MultiplayerClient& mp = eng::multiplayer();
        // Measured with utf8_length because the string's own size would count bytes, which differ
        // from characters once a name leaves ASCII.
        return mp.in_room() ? static_cast<double>(eng::utf8_length(mp.current_room().name)) : 0.0;
    });
    v.add("net_is_master", [] { return eng::multiplayer().is_master_client() ? 1.0 : 0.0; });
    v.add("net_round_trip_ms",
          [] { return static_cast<double>(eng::multiplayer().round_trip_ms()); });
}
