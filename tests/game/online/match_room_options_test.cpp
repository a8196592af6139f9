// The options of the rooms the lobby opens.
#include "online/match_room_options.h"

#include <gtest/gtest.h>

#include "online/match_properties.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "state/PrefKeys.h"

namespace {

using eng::RpcArg;

// The kites and the avatar are not arguments of match_room_options, so they are stored before the
// first call: 4, 7 and 3 can reach the options only through the preferences. The store is declared
// before the ServicesScope that points to it and so outlives it.
TEST(MatchRoomOptions, CarryTheCreatorsKitesAndAvatarTheLengthAndThePing) {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    store.set_int(keys::Selected_Kite_MODE(1), 4);
    store.set_int(keys::Selected_Kite_MODE(2), 7);
    store.set_int(keys::Selected_Avtar_ID, 3);

    struct Case {
        int max_players;
        bool visible;
        int minutes, ping;
    };
    // The last row tells arguments from constants. Two minutes is also what an absent
    // currentRoomTime reads as, so only the row with 5 shows that the typed read below finds the
    // stored length.
    const Case cases[] = {{2, true, 2, 500}, {2, false, 2, 500}, {6, true, 5, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const eng::RoomOptions o = match_room_options(c.max_players, c.visible, c.minutes, c.ping);
        EXPECT_EQ(o.max_players, c.max_players);
        EXPECT_EQ(o.visible, c.visible);
        EXPECT_TRUE(o.open);
        EXPECT_TRUE(o.cleanup_on_leave);
        const eng::NetProperties expected{{"selectedKite_1", RpcArg::of(4)},
                                          {"selectedKite_2", RpcArg::of(7)},
                                          {"currentRoomTime", RpcArg::of(c.minutes)},
                                          {"MaxPingKey", RpcArg::of(c.ping)},
                                          {"Avtar", RpcArg::of(3)}};
        EXPECT_EQ(o.properties, expected);
        EXPECT_EQ(read_property(o.properties, room_props::currentRoomTime), c.minutes);
        // Vector equality fixes the order as well as the spelling. The first two names differ from
        // the property keys selectedKite_1 and selectedKite_2 above.
        const std::vector<std::string> lobby = {"Selected_Kite_MODE_1", "Selected_Kite_MODE_2",
                                                "currentRoomTime", "MaxPingKey", "Avtar"};
        EXPECT_EQ(o.lobby_properties, lobby);
    }
}

}  // namespace
