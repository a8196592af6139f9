// What the Redis directory adds to the contract every directory keeps: registrations
// that expire with their rooms, a Redis that goes away or stalls, logging in, and
// join-random reading the joinable rooms a page at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "redis_test_support.h"

namespace srv::testing {
namespace {

// Splits the key at the separator: "1.0\x1frooftop" gives version "1.0" and name "rooftop". The
// open, visible and full flags stay at their defaults, and the join-random cases below count on
// those defaults to make the room one that can be picked.
RoomListing open_room(const std::string& key, eng::wire::PropertyList props = {}) {
    RoomListing l;
    l.key = key;
    l.app_version = key.substr(0, key.find('\x1f'));
    l.name = key.substr(key.find('\x1f') + 1);
    l.player_count = 1;
    l.max_players = 4;
    l.lobby_properties = std::move(props);
    return l;
}

// Looks for text anywhere inside a line; an empty log gives false.
bool any_line_has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

using RedisDirectory = WithRedis;

TEST_F(RedisDirectory, ALoopThatStopsRenewingLosesItsRoomsFromEveryView) {
    RedisDirectoryOptions quick = quick_options();
    // The lifetime is ten times the maintenance interval, so one late round does not cost a loop
    // its registration.
    quick.host_ttl_ms = 1000;
    quick.maintain_interval_ms = 100;
    std::vector<std::string> log;
    auto dying = redis_directory(redis_, "dying", &log, quick);
    auto survivor = redis_directory(redis_, "survivor", &log, quick);
    const std::string key = room_key("1.0", "rooftop");
    dying->register_host({"dying/1", "", 7781});
    ASSERT_TRUE(dying->claim(key, "dying/1"));
    dying->update(open_room(key));

    // Renewed, the loop outlives its registration's lifetime many times over.
    const auto renewing_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // 2500 ms is two and a half lifetimes of 1000 ms, so a registration made once and not renewed
    // would have run out before the loop ends.
    while (std::chrono::steady_clock::now() < renewing_until) {
        dying->maintain();
        survivor->maintain();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(survivor->find(key)) << "a renewed loop's room must stay";
    ASSERT_TRUE(survivor->host("dying/1"));
    // Taken after the claim and the update, so a higher number later can only come from the room's
    // disappearance.
    const uint64_t generation = survivor->generation();

    // The process dies without a word: nothing renews its loop any more.
    dying.reset();
    EXPECT_TRUE(eventually([&] {
        survivor->maintain();
        return !survivor->find(key);
    })) << "the room of a loop that stopped renewing stays findable";
    EXPECT_TRUE(survivor->list("1.0").empty());
    EXPECT_FALSE(survivor->pick_random("1.0", {}));
    EXPECT_FALSE(survivor->host("dying/1"));
    EXPECT_TRUE(survivor->hosts().empty());
    // Waited for separately: rooms of an unregistered loop are hidden from find() as soon as the
    // registration lapses, while the generation may move only when a later maintain() sweeps them
    // out.
    EXPECT_TRUE(eventually([&] {
        survivor->maintain();
        return survivor->generation() > generation;
    })) << "the lobby must learn that the list changed";
    // Registered this late because hosts() had to be empty above. The claim needs it too, since a
    // room of an unregistered loop would not be shown.
    survivor->register_host({"survivor/1", "", 7791});
    EXPECT_TRUE(survivor->claim(key, "survivor/1")) << "the dead loop's name is free";
    EXPECT_TRUE(log.size() <= 1) << "only the sweep is logged";
}

TEST_F(RedisDirectory, AClaimOverAStaleRoomTakesItBeforeAnySweep) {
    RedisDirectoryOptions quick = quick_options();
    // Short, so that the wait below is brief, but the refused claim has to run before these 300 ms
    // are over.
    quick.host_ttl_ms = 300;
    auto gone = redis_directory(redis_, "gone", nullptr, quick);
    auto other = redis_directory(redis_, "other", nullptr);
    const std::string key = room_key("1.0", "rooftop");
    gone->register_host({"gone/1", "", 7781});
    ASSERT_TRUE(gone->claim(key, "gone/1"));
    other->register_host({"other/1", "", 7791});
    // Shows that the holder is still respected while its registration lives; otherwise the
    // successful claim below would prove nothing about expiry.
    ASSERT_FALSE(other->claim(key, "other/1"));
    // No maintain() runs for "gone", so its registration lapses although the object itself still
    // exists.
    ASSERT_TRUE(eventually([&] { return !other->host("gone/1"); }));
    // Nobody swept (no maintain() ran): the claim itself sees the holder is gone.
    EXPECT_TRUE(other->claim(key, "other/1"));
    std::optional<RoomListing> held = other->find(key);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->host_id, "other/1");
}

TEST_F(RedisDirectory, ARedisThatGoesAwayFailsTheCallsAndIsUsedAgainWhenBack) {
    std::vector<std::string> log;
    auto d = redis_directory(redis_, "server", &log);
    d->register_host({"server/1", "", 7781});
    const std::string key = room_key("1.0", "rooftop");
    ASSERT_TRUE(d->claim(key, "server/1"));
    d->update(open_room(key));
    const uint64_t generation = d->generation();
    ASSERT_TRUE(log.empty());

    redis_.kill();
    TicketGrant grant{"server/1", "1.0", "Patang", {1, 2, 3}};
    // Three rounds, so that calls made after the loss was already noticed are covered, and so that
    // the count of log lines below means something.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(d->claim(room_key("1.0", "another"), "server/1"));
        EXPECT_FALSE(d->find(key));
        EXPECT_TRUE(d->list("1.0").empty());
        EXPECT_FALSE(d->pick_random("1.0", {}));
        EXPECT_FALSE(d->host("server/1"));
        EXPECT_TRUE(d->hosts().empty());
        EXPECT_EQ(d->generation(), generation) << "the last generation seen stands";
        // These calls return nothing to check; the case asks only that they come back without
        // bringing the test down. The ticket is lost, as the redeem after them shows.
        d->update(open_room(key));
        d->issue_ticket("t", grant, 10);
        EXPECT_FALSE(d->redeem_ticket("t", "server/1"));
        // First registered while Redis is down. The directory has to remember it, because the
        // count after the restart includes it.
        d->register_host({"server/2", "", 7782});
        d->maintain();
    }
    // Counts only the lines that name the server's address, so other messages do not upset the
    // result.
    const auto lost = std::count_if(log.begin(), log.end(), [](const std::string& l) {
        return l.find("Redis at 127.0.0.1:") != std::string::npos;
    });
    EXPECT_EQ(lost, 1) << "the loss is logged once, not at every call";

    // Back, empty (it saved nothing): the registrations come back by themselves.
    std::string error;
    ASSERT_TRUE(redis_.start(&error)) << error;
    EXPECT_TRUE(eventually([&] {
        d->maintain();
        // The two are server/1, known before the loss, and server/2, which Redis had not heard of
        // until now.
        return d->hosts().size() == 2;
    })) << "maintain() must register the loops again";
    EXPECT_TRUE(d->claim(room_key("1.0", "another"), "server/1"));
    EXPECT_TRUE(any_line_has(log, "reachable again"));
}

TEST_F(RedisDirectory, AStalledRedisTimesOutAndAClaimItMissedDoesNotKeepTheName) {
    auto stalled = redis_directory(redis_, "stalled", nullptr);
    auto other = redis_directory(redis_, "other", nullptr);
    stalled->register_host({"stalled/1", "", 7781});
    other->register_host({"other/1", "", 7791});
    const std::string key = room_key("1.0", "rooftop");
    // A claim before, so the stalled one is sent whole (the script is known already).
    ASSERT_TRUE(stalled->claim(room_key("1.0", "earlier"), "stalled/1"));

    redis_.freeze();
    // The request reaches the frozen server but the answer does not come, so the caller gets a
    // failure for a claim that may still take effect.
    EXPECT_FALSE(stalled->claim(key, "stalled/1")) << "no answer in time: the claim fails";
    // Thawed, Redis runs the claim it had received all the same.
    redis_.thaw();
    // Has to come before the other claim. The late claim leaves the name with stalled/1, a
    // registered loop, so "other" would be refused until this call gives the name back.
    stalled->maintain();
    EXPECT_TRUE(other->claim(key, "other/1"))
        << "the claim the loop saw fail must not hold the name";
    std::optional<RoomListing> held = other->find(key);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->host_id, "other/1");
}

TEST_F(RedisDirectory, SettlingAMissedClaimLeavesTheNameToWhoeverHoldsItSince) {
    auto stalled = redis_directory(redis_, "stalled", nullptr);
    auto other = redis_directory(redis_, "other", nullptr);
    stalled->register_host({"stalled/1", "", 7781});
    const std::string key = room_key("1.0", "rooftop");

    redis_.freeze();
    EXPECT_FALSE(stalled->claim(key, "stalled/1"));
    // This time Redis never runs it: it dies, and comes back empty.
    redis_.kill();
    std::string error;
    ASSERT_TRUE(redis_.start(&error)) << error;
    other->register_host({"other/1", "", 7791});
    // The name gets a new holder before "stalled" has settled its missed claim, which is the
    // situation this case is about.
    ASSERT_TRUE(other->claim(key, "other/1"));
    // Seeing its own loop registered again proves that "stalled" has reached the new Redis.
    // Without this wait the check below could pass merely because it had not reconnected yet.
    EXPECT_TRUE(eventually([&] {
        stalled->maintain();
        return stalled->host("stalled/1").has_value();
    }));
    // Settling may free the name only if the loop that missed the claim holds it. Releasing by key
    // alone would delete the room of other/1.
    std::optional<RoomListing> held = other->find(key);
    ASSERT_TRUE(held) << "settling the missed claim released another loop's room";
    EXPECT_EQ(held->host_id, "other/1");
}

TEST_F(RedisDirectory, JoinRandomReadsPageAfterPageUntilARoomFits) {
    RedisDirectoryOptions small = quick_options();
    // With two rooms a page, the seven rooms split into 0-1, 2-3, 4-5 and 6, so room 5 is the
    // second entry of the third page.
    small.pick_page = 2;
    auto d = redis_directory(redis_, "server", nullptr, small);
    d->register_host({"server/1", "", 7781});
    for (int i = 0; i < 7; ++i) {
        const std::string key = room_key("1.0", "room " + std::to_string(i));
        ASSERT_TRUE(d->claim(key, "server/1"));
        d->update(open_room(key, {{"mode", int32_t{i == 5 ? 2 : 1}}}));
    }
    std::optional<RoomListing> got = d->pick_random("1.0", {{"mode", int32_t{2}}});
    ASSERT_TRUE(got) << "a fitting room past the first page";
    EXPECT_EQ(got->name, "room 5");
    // No room has mode 3, so the search must read through the last, half-filled page and then end
    // with nothing.
    EXPECT_FALSE(d->pick_random("1.0", {{"mode", int32_t{3}}}));
}

TEST_F(RedisDirectory, RoomsOfAnUnregisteredLoopAreNotShown) {
    auto d = redis_directory(redis_, "server", nullptr);
    const std::string key = room_key("1.0", "rooftop"), mine = room_key("1.0", "mine");
    // Claiming does not ask whether the loop is registered; the room exists in the store but is
    // left out when find, list and pick_random read it.
    ASSERT_TRUE(d->claim(key, "server/9"));  // a loop nobody registered
    ASSERT_TRUE(d->claim(mine, ""));         // no loop named: kept like any other
    d->update(open_room(key));
    d->update(open_room(mine));
    EXPECT_FALSE(d->find(key));
    ASSERT_EQ(d->list("1.0").size(), 1u);
    EXPECT_EQ(d->list("1.0")[0].key, mine);
    EXPECT_EQ(d->pick_random("1.0", {})->key, mine);
}

TEST(RedisLogin, APasswordIsUsedAndNeverLogged) {
    if (RedisServerProcess::program().empty()) GTEST_SKIP() << kNoRedis;
    const std::string secret = "kite-secret-7f3a";
    RedisServerProcess redis(secret);
    std::string error;
    ASSERT_TRUE(redis.start(&error)) << error;

    EXPECT_TRUE(make_redis_directory(redis.url(), "server", &error)) << error;
    // One URL with a wrong password and one with none: both must fail with an error that names the
    // address, which helps an operator, and without the password that was tried.
    for (const std::string& url :
         {"redis://:wrong-pass-123@127.0.0.1:" + std::to_string(redis.port()),
          "redis://127.0.0.1:" + std::to_string(redis.port())}) {
        // Cleared so that the second URL's checks can't pass on the message left by the first.
        error.clear();
        EXPECT_FALSE(make_redis_directory(url, "server", &error)) << url;
        EXPECT_NE(error.find("127.0.0.1:" + std::to_string(redis.port())), std::string::npos)
            << error;
        EXPECT_EQ(error.find("wrong-pass-123"), std::string::npos) << error;
    }

    std::vector<std::string> log;
    auto d = redis_directory(redis, "server", &log);
    d->register_host({"server/1", "", 7781});
    ASSERT_TRUE(d->claim(room_key("1.0", "rooftop"), "server/1"));
    // Killed to force a log line. With an empty log the loop at the end would check nothing, hence
    // the assertion before it.
    redis.kill();
    EXPECT_FALSE(d->claim(room_key("1.0", "later"), "server/1"));
    ASSERT_FALSE(log.empty());
    for (const std::string& line : log) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(RedisLogin, NoRedisOrABadUrlGivesNoDirectoryAndSaysWhy) {
    struct Case {
        std::string url;
        const char* says;
    };
    // Port 1 on loopback: nothing listens there.
    const Case cases[] = {
        {"redis://127.0.0.1:1", "127.0.0.1:1"},
        {"http://127.0.0.1:6379", "redis://"},
        {"redis://127.0.0.1:notaport", "port"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(make_redis_directory(c.url, "server", &error)) << c.url;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.url << ": " << error;
    }
}

}  // namespace
}  // namespace srv::testing
