/*
 * Tests how a lost connection reaches the screen: a watch polls reachability once a second and
 * raises one of two shared events, and a listening watch shows its panel if a room key is set. The
 * fixture supplies the device's answer and moves time in frames. Further tests use the event type
 * alone, for order, removal during a raise and use from several threads, and the reachability
 * functions with their forced-offline switch.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/reachability.h"
#include "platform/prefs/memory_pref_store.h"
#include "state/DelegateHandler.h"
#include "state/InternetEvent.h"
#include "state/PrefKeys.h"

namespace {

// A scene with a watch and its panel; the device's answer is the test's to give.
struct Watch : testing::Test {
    eng::MemoryPrefStore store;
    eng::Reachability device = eng::Reachability::ViaLocalNetwork;
    // The probe reads `device` through `this` at every call, so a test changes the connection by
    // assigning to the field.
    eng::ServicesScope services{{.prefs = &store, .reachability_probe = [this] { return device; }}};
    eng::Engine engine;
    eng::Object* panel = nullptr;
    InternetEvent* watch = nullptr;

    void SetUp() override {
        panel = &engine.create("No_Internet_Can");
        panel->set_active(false);
        watch = &engine.create("InternetEvent").add<InternetEvent>();
        watch->NO_Internet_Can_Obj = panel;
    }
    // The switch is process-wide, so it is put back here even when an assertion ends a test early.
    void TearDown() override { eng::set_forced_offline(false); }
    // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product that lands
    // just under a whole number does not lose one: 1.1 gives 66.
    void seconds(double s) { engine.frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace

TEST_F(Watch, ALostConnectionInTheAiRoomShowsThePanelAfterTheNextPoll) {
    store.set_int(keys::ONLINE_MODE, 0);  // the router clears it once the room is active
    store.set_int(keys::OFFLINE_ROOM_JOIN, 1);
    device = eng::Reachability::NotReachable;
    // 54 frames stay short of the first poll at 60; the 12 after them make 66 and pass it.
    seconds(0.9);
    EXPECT_FALSE(panel->active_self()) << "the first poll comes a second after the start";
    seconds(0.2);
    EXPECT_TRUE(panel->active_self());
    // The connection comes back: the panel stays until its own buttons close it.
    device = eng::Reachability::ViaCarrierData;
    seconds(2);
    EXPECT_TRUE(panel->active_self());
}

TEST_F(Watch, OnlyRoomsShowThePanel) {
    struct Case {
        int online, ai_room;
        bool shown;
    };
    // The panel is due when either key is 1. It is hidden again for each case because a watch does
    // not close it, and 66 frames cover a poll wherever the previous case stopped within the
    // second.
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, true}, Case{0, 1, true}}) {
        panel->set_active(false);
        store.set_int(keys::ONLINE_MODE, c.online);
        store.set_int(keys::OFFLINE_ROOM_JOIN, c.ai_room);
        device = eng::Reachability::NotReachable;
        seconds(1.1);
        EXPECT_EQ(panel->active_self(), c.shown)
            << "ONLINE_MODE " << c.online << " OFFLINE_ROOM_JOIN " << c.ai_room;
    }
}

TEST_F(Watch, OfflineIsForcedWhateverTheDeviceHas) {
    store.set_int(keys::ONLINE_MODE, 1);
    seconds(1.1);
    EXPECT_FALSE(panel->active_self());
    eng::set_forced_offline(true);
    EXPECT_FALSE(eng::network_reachable());
    // The device still reports a local network, so the poll at two seconds can show the panel only
    // because of the switch.
    seconds(1);
    EXPECT_TRUE(panel->active_self());
    std::string err;
    auto o = Parse_Options({"--offline"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->offline);
    EXPECT_FALSE(Parse_Options({}, &err)->offline);
}

TEST_F(Watch, EveryWatchRaisesForEveryListenerAndADisabledWatchStopsListening) {
    int on = 0, off = 0;
    // Only the address matters: it is the owner key by which the test's own subscriptions are
    // removed.
    int owner_tag = 0;
    DelegateHandler::onInternet.subscribe(&owner_tag, [&] { ++on; });
    DelegateHandler::offInternet.subscribe(&owner_tag, [&] { ++off; });
    engine.create("Second").add<InternetEvent>();
    seconds(1.05);
    EXPECT_EQ(on, 2) << "two watches, each raising once a second";
    device = eng::Reachability::NotReachable;
    seconds(1);
    EXPECT_EQ(off, 2);
    // Three listeners: the two watches and the test. Disabling one watch must leave two.
    EXPECT_EQ(DelegateHandler::offInternet.size(), 3u);
    watch->set_enabled(false);
    EXPECT_EQ(DelegateHandler::offInternet.size(), 2u);
    // The key is set only now, because outside a room the panel stays hidden anyway. From here the
    // second watch still raises the event, and an enabled first watch would answer it by showing
    // the panel.
    store.set_int(keys::ONLINE_MODE, 1);
    seconds(1);
    EXPECT_FALSE(panel->active_self()) << "a disabled watch does not listen";
    // The events are static and the callbacks hold references to this test's locals, so they must
    // be gone before it returns.
    DelegateHandler::onInternet.unsubscribe(&owner_tag);
    DelegateHandler::offInternet.unsubscribe(&owner_tag);
}

TEST(DelegateHandler, SubscribersRunInOrderAndUnsubscribeTakesTheLatestOfAnOwner) {
    DelegateHandler::Event e;
    std::string log;
    int a = 0, b = 0;
    e.subscribe(&a, [&] { log += "a"; });
    e.subscribe(&b, [&] { log += "b"; });
    e.subscribe(&a, [&] { log += "A"; });
    e.raise();
    EXPECT_EQ(log, "abA");
    // Owner a has two entries. The later one, "A", goes, so the next raise logs "ab" and not "bA".
    e.unsubscribe(&a);
    log.clear();
    e.raise();
    EXPECT_EQ(log, "ab");
    e.unsubscribe(&b);
    e.unsubscribe(&b);  // nothing left of b: harmless
    log.clear();
    e.raise();
    EXPECT_EQ(log, "a");
}

TEST(DelegateHandler, ASubscriberMayUnsubscribeWhileTheEventIsRaised) {
    DelegateHandler::Event e;
    int calls = 0, me = 0, other = 0;
    e.subscribe(&me, [&] {
        ++calls;
        // Removing itself must not disturb the raise under way: both callbacks run, giving 2, and
        // the second raise reaches only the other one, giving 3.
        e.unsubscribe(&me);
    });
    e.subscribe(&other, [&] { ++calls; });
    e.raise();
    EXPECT_EQ(calls, 2) << "the raise in progress keeps the list it began with";
    e.raise();
    EXPECT_EQ(calls, 3);
}

TEST(DelegateHandler, ConcurrentSubscriptionsAreNeverLost) {
    DelegateHandler::Event e;
    constexpr int kThreads = 4, kEach = 400;
    // One owner for each subscription, so an unsubscribe can remove only its own entry. The vector
    // has its full size from the start, which keeps the addresses fixed while the threads use
    // them.
    std::vector<int> owners(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                int* o = &owners[static_cast<size_t>(t * kEach + i)];
                e.subscribe(o, [] {});
                // Every other one leaves again at once, racing the others' changes.
                if (i % 2) e.unsubscribe(o);
            }
        });
    for (auto& th : threads) th.join();
    // Of 1600 subscriptions the odd-numbered half leaves again, so 800 remain. The size is read
    // after the joins, when no thread changes the list any more.
    EXPECT_EQ(e.size(), static_cast<size_t>(kThreads * kEach / 2));
}

TEST(Reachability, TheProbeAnswersUnlessForcedOffline) {
    eng::set_reachability_probe([] { return eng::Reachability::ViaCarrierData; });
    EXPECT_EQ(eng::network_reachability(), eng::Reachability::ViaCarrierData);
    eng::set_forced_offline(true);
    EXPECT_EQ(eng::network_reachability(), eng::Reachability::NotReachable);
    eng::set_forced_offline(false);
    EXPECT_EQ(eng::network_reachability(), eng::Reachability::ViaCarrierData);
    // The probe is process-wide too; it is removed so that it does not answer for later tests.
    eng::set_reachability_probe(nullptr);
}
