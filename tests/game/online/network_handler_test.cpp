// The run's room-event handler: a dropped opponent whose place the room keeps makes the
// online match wait for him, and his return ends the wait; the local player's own drop
// does not show him the overlay; every room event is written to the debug log.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/log_capture.h"
#include "online/NetworkHandler.h"
#include "online/Player_Spawner.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/services.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"

namespace {

TEST(NetworkHandler, ADroppedOpponentIsWaitedForUntilHeIsBack) {
    eng::Engine engine;
    eng::OfflineClient client;
    NetworkHandler handler(client);
    eng::Object& o = engine.create("Player_Spawner");
    o.set_active(false);  // its hooks would spawn a kite; only the overlay is looked at
    auto& match = o.add<Player_Spawner>();
    eng::Object& wait = engine.create("waitBg");
    wait.set_active(false);
    match.waitBg = &wait;
    Player_Spawner* before = Player_Spawner::instance;
    Player_Spawner::instance = &match;

    eng::NetPlayer me{.actor = 1, .nickname = "Ravi", .is_local = true};
    eng::NetPlayer other{.actor = 2, .nickname = "Saima"};
    handler.on_player_inactive(me);
    EXPECT_FALSE(wait.active_self());
    handler.on_player_inactive(other);
    EXPECT_TRUE(wait.active_self());
    handler.on_player_active(other);
    EXPECT_FALSE(wait.active_self());
    Player_Spawner::instance = before;
}

TEST(NetworkHandler, RoomEventsGoToTheDebugLogAndNotToStandardOutput) {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::OfflineClient client;
    NetworkHandler handler(client);
    const eng::NetPlayer other{.actor = 2, .nickname = "Saima"};
    struct Event {
        std::function<void()> happen;
        std::string line;
    };
    const Event events[] = {
        {[&] { handler.on_player_entered(other); }, "New player : Saima\n"},
        {[&] { handler.on_player_inactive(other); }, "Player dropped, waiting : Saima\n"},
        {[&] { handler.on_player_active(other); }, "Player back : Saima\n"},
        {[&] { handler.on_player_left(other); }, "lEFT PLAYER : Saima\n"},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.line);
        LogCapture capture;
        e.happen();
        capture.stop();
        EXPECT_EQ(capture.log(), e.line);
        EXPECT_EQ(capture.stdout_text(), "");
    }
}

}  // namespace
