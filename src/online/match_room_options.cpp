/*
 * Builds the room's options in one pass, mixing fixed open and clean-up flags, the caller's size
 * and timing, and the creator's choices as stored at that moment.
 */
#include "online/match_room_options.h"

#include "online/match_properties.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

eng::RoomOptions match_room_options(int max_players, bool visible, int minutes, int ping) {
    const eng::PrefStore& p = eng::prefs();
    eng::RoomOptions o;
    o.max_players = max_players;
    o.visible = visible;
    o.open = true;
    o.cleanup_on_leave = true;
    put_property(o.properties, room_props::selectedKite_1, p.get_int(keys::Selected_Kite_MODE(1)));
    put_property(o.properties, room_props::selectedKite_2, p.get_int(keys::Selected_Kite_MODE(2)));
    put_property(o.properties, room_props::currentRoomTime, minutes);
    put_property(o.properties, room_props::MaxPingKey, ping);
    put_property(o.properties, room_props::Avtar, p.get_int(keys::Selected_Avtar_ID));
    // Lists names only: a listed name without a matching property above gets no value here.
    o.lobby_properties.assign(room_props::lobby_names.begin(), room_props::lobby_names.end());
    return o;
}
