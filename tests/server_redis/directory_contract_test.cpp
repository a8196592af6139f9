// What every room directory does, run against the in-memory one and the Redis one
// alike: two objects on one store stand for two loops (or two servers) sharing it.
#include <gtest/gtest.h>

#include "redis_test_support.h"
#include "server/local_room_directory.h"

namespace srv::testing {
namespace {

using eng::wire::PropertyList;

// Runs each case once per parameter. a_ and b_ are two directory objects over one store, and the
// cases mostly write through one and read through the other, so a directory that answered from its
// own memory would fail. SetUp registers alpha/1, beta/1 and beta/2, and the cases that count
// loops start from these three.
class DirectoryContract : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // For "local" the Redis process object exists but is not started. The skip and the failed
        // assertion both return from SetUp with a_ and b_ still null; gtest then leaves out the
        // test body but still calls TearDown, which finds log_ empty.
        if (GetParam() == "redis") {
            if (RedisServerProcess::program().empty()) GTEST_SKIP() << kNoRedis;
            std::string error;
            ASSERT_TRUE(redis_.start(&error)) << error;
        }
        a_ = make("alpha");
        b_ = make("beta");
        ASSERT_TRUE(a_ && b_);
        // Rooms belong to registered loops: the Redis directory shows no others.
        a_->register_host({"alpha/1", "", 7778});
        b_->register_host({"beta/1", "", 7788});
        b_->register_host({"beta/2", "", 7789});
    }
    // ADD_FAILURE does not stop the loop, so each logged line is reported, and a case whose own
    // checks passed still fails. Lines logged while a_ and b_ are being destroyed come too late to
    // be seen here.
    void TearDown() override {
        // A Redis directory logs only when something went wrong.
        for (const std::string& line : log_) ADD_FAILURE() << "logged: " << line;
    }

    // The sharing happens here: local directories get the same store_, Redis ones the same server
    // process. server_id matters to the Redis kind alone, and so does log_, which both Redis
    // objects write to through a plain pointer.
    std::unique_ptr<RoomDirectory> make(const std::string& server_id) {
        if (GetParam() == "local") return std::make_unique<LocalRoomDirectory>(store_);
        // These cases do not renew registrations: keep them for the whole test.
        RedisDirectoryOptions options = quick_options();
        options.host_ttl_ms = 60000;
        return redis_directory(redis_, server_id, &log_, options);
    }

    // Builds the facts a loop would publish about its room. Serial and host_id keep their
    // defaults, because the directory takes them from the claim and not from an update.
    static RoomListing listing(const std::string& key, const std::string& version, bool open,
                               bool visible, bool full, PropertyList props = {}) {
        RoomListing l;
        l.key = key;
        l.app_version = version;
        // The name is what follows the separator: "1.0\x1fdusk" gives "dusk". Without a separator
        // find() returns npos, npos + 1 wraps to 0, and the whole key becomes the name.
        l.name = key.substr(key.find('\x1f') + 1);
        // Keeps the count in step with the flag: 4 of 4 players when full, 1 of 4 otherwise.
        l.player_count = full ? 4 : 1;
        l.max_players = 4;
        l.open = open;
        l.visible = visible;
        l.full = full;
        l.lobby_properties = std::move(props);
        return l;
    }

    // Keeps the order of the list, so comparing the result with a vector checks the sorting as
    // well as the contents.
    static std::vector<std::string> keys_of(const std::vector<RoomListing>& list) {
        std::vector<std::string> out;
        for (const RoomListing& l : list) out.push_back(l.key);
        return out;
    }

    std::shared_ptr<LocalRoomDirectory::Store> store_ = LocalRoomDirectory::make_store();
    RedisServerProcess redis_;
    std::vector<std::string> log_;
    // Declared last and so destroyed first, while the log, the Redis process and the store they
    // use still exist.
    std::unique_ptr<RoomDirectory> a_, b_;
};

TEST_P(DirectoryContract, ClaimsAreExclusiveAcrossObjectsAndSerialsKeepCreationOrder) {
    const std::string dusk = room_key("1.0", "dusk"), noon = room_key("1.0", "noon");
    const std::optional<uint64_t> first = a_->claim(dusk, "alpha/1");
    const std::optional<uint64_t> second = b_->claim(noon, "beta/1");
    ASSERT_TRUE(first && second);
    // The claims went through different objects, so serials must come from one counter in the
    // store; a counter per object could hand out equal ones.
    EXPECT_LT(*first, *second);
    EXPECT_FALSE(b_->claim(dusk, "beta/1")) << "the other object must see the claim";
    EXPECT_FALSE(a_->claim(dusk, "alpha/1")) << "a name is claimed once, even by its holder";
    // Released through b_ although a_ made the claim: a release goes by the key, not by the object
    // that claimed it.
    b_->release(dusk);
    const std::optional<uint64_t> again = b_->claim(dusk, "beta/1");
    ASSERT_TRUE(again) << "a released name is free again";
    // A name claimed again gets a new serial instead of its old one, so the new "dusk" counts as
    // younger than "noon".
    EXPECT_GT(*again, *second);
    EXPECT_EQ(a_->find(dusk)->host_id, "beta/1");
}

TEST_P(DirectoryContract, FindAndListShowTheLatestFactsOldestFirstPerVersion) {
    // k1 and k2 share the name "dusk" but differ in version, so they are separate keys and both
    // can be claimed.
    const std::string k1 = room_key("1.0", "dusk"), k2 = room_key("2.0", "dusk"),
                      k3 = room_key("1.0", "kite club");
    const uint64_t s1 = *a_->claim(k1, "alpha/1");
    ASSERT_TRUE(a_->claim(k2, "alpha/1"));
    const uint64_t s3 = *b_->claim(k3, "beta/2");

    // Claimed, not yet described: closed and hidden.
    std::optional<RoomListing> fresh = b_->find(k1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->key, k1);
    EXPECT_EQ(fresh->app_version, "1.0");
    EXPECT_EQ(fresh->serial, s1);
    EXPECT_EQ(fresh->host_id, "alpha/1");
    EXPECT_FALSE(fresh->open);
    EXPECT_FALSE(fresh->visible);

    // One property of each of four types, to show that type and value survive the trip through the
    // store. 3.5 has an exact binary form, so comparing the floats for equality holds.
    RoomListing l = listing(k3, "1.0", true, true, false,
                            {{"mode", int32_t{2}},
                             {"wind", 3.5f},
                             {"ranked", true},
                             {"roof", std::string("Lahore old city")}});
    // 3 of 6 differs from the 1 of 4 that the helper fills in, so the checks below can tell that
    // these very numbers arrived.
    l.player_count = 3;
    l.max_players = 6;
    l.serial = 999;  // the claim's serial and loop stand, whatever an update says
    a_->update(l);
    std::optional<RoomListing> got = b_->find(k3);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, "kite club");
    EXPECT_EQ(got->app_version, "1.0");
    EXPECT_EQ(got->serial, s3);
    EXPECT_EQ(got->host_id, "beta/2");
    EXPECT_EQ(got->player_count, 3);
    EXPECT_EQ(got->max_players, 6);
    EXPECT_TRUE(got->open);
    EXPECT_TRUE(got->visible);
    EXPECT_FALSE(got->full);
    EXPECT_EQ(got->lobby_properties, l.lobby_properties);

    // k1 comes first because it was claimed first; the later update of k3 does not move it. k1 is
    // still closed and hidden here, so list() does not filter by those flags as pick_random()
    // does.
    EXPECT_EQ(keys_of(b_->list("1.0")), (std::vector<std::string>{k1, k3}));
    EXPECT_EQ(keys_of(a_->list("2.0")), (std::vector<std::string>{k2}));
    EXPECT_TRUE(a_->list("3.0").empty());
    a_->release(k1);
    EXPECT_EQ(keys_of(b_->list("1.0")), (std::vector<std::string>{k3}));
    EXPECT_FALSE(b_->find(k1));
}

TEST_P(DirectoryContract, UpdatesOfKeysNobodyHoldsAreIgnored) {
    const std::string never = room_key("1.0", "never"), gone = room_key("1.0", "gone");
    a_->update(listing(never, "1.0", true, true, false));
    ASSERT_TRUE(a_->claim(gone, "alpha/1"));
    a_->release(gone);
    // An update that arrives after the release must not bring the room back, or a name with no
    // holder would be listed and picked.
    a_->update(listing(gone, "1.0", true, true, false));
    EXPECT_FALSE(b_->find(never));
    EXPECT_FALSE(b_->find(gone));
    EXPECT_TRUE(b_->list("1.0").empty());
    EXPECT_FALSE(b_->pick_random("1.0", {}));
}

TEST_P(DirectoryContract, JoinRandomPicksTheOldestOpenVisibleRoomWithRoomAndProperties) {
    struct Room {
        const char* name;
        const char* version;
        bool open, visible, full;
        int32_t mode;
    };
    // Rooms are claimed in this order, so a row's position is its age. The first three each fail
    // one condition (full, closed, hidden) and are older than "mode two", so a pick that skipped a
    // condition would return one of them.
    const Room rooms[] = {
        {"full", "1.0", true, true, true, 1},       {"closed", "1.0", false, true, false, 1},
        {"hidden", "1.0", true, false, false, 1},   {"other version", "2.0", true, true, false, 1},
        {"mode two", "1.0", true, true, false, 2},  {"mode one", "1.0", true, true, false, 1},
        {"later one", "1.0", true, true, false, 1},
    };
    for (const Room& r : rooms) {
        const std::string key = room_key(r.version, r.name);
        ASSERT_TRUE(a_->claim(key, "alpha/1"));
        a_->update(listing(key, r.version, r.open, r.visible, r.full, {{"mode", r.mode}}));
    }
    struct Case {
        const char* version;
        PropertyList expected;
        const char* picks;  // nullptr: none
    };
    // Each expected property must be present with the same type and value. With mode 1, "mode one"
    // wins over "later one" by age; adding "map" leaves nothing, since no room has that property.
    const Case cases[] = {
        {"1.0", {}, "mode two"},
        {"1.0", {{"mode", int32_t{1}}}, "mode one"},
        {"1.0", {{"mode", int32_t{2}}}, "mode two"},
        {"1.0", {{"mode", 1.0f}}, nullptr},  // a float is not the int it equals
        {"1.0", {{"mode", int32_t{3}}}, nullptr},
        {"1.0", {{"mode", int32_t{1}}, {"map", std::string("roofs")}}, nullptr},
        {"2.0", {{"mode", int32_t{1}}}, "other version"},
        {"9.9", {}, nullptr},
    };
    for (const Case& c : cases) {
        std::optional<RoomListing> got = b_->pick_random(c.version, c.expected);
        if (!c.picks) {
            // The streamed message is evaluated only when the check fails, which is when got holds
            // a room, so reading its name is valid.
            EXPECT_FALSE(got) << c.version << " picked " << got->name;
        } else {
            ASSERT_TRUE(got) << c.version << " picked none, expected " << c.picks;
            EXPECT_EQ(got->name, c.picks);
            EXPECT_EQ(got->host_id, "alpha/1");
        }
    }
    // A place comes free in the oldest room; the room that was picked fills.
    a_->update(listing(room_key("1.0", "full"), "1.0", true, true, false, {{"mode", 1}}));
    // "mode two" was the one 1.0 room with mode 2, so once it is full that filter finds nothing,
    // while the empty filter now stops at "full", the oldest.
    a_->update(listing(room_key("1.0", "mode two"), "1.0", true, true, true, {{"mode", 2}}));
    EXPECT_EQ(b_->pick_random("1.0", {})->name, "full");
    EXPECT_FALSE(b_->pick_random("1.0", {{"mode", int32_t{2}}}));
}

TEST_P(DirectoryContract, GenerationMovesOnEveryChangeAndOnlyThen) {
    const std::string key = room_key("1.0", "dusk");
    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    // The steps depend on their order: the second claim fails because the first holds the name,
    // the update needs a held key, and the last release finds nothing left to free.
    const Step steps[] = {
        {"claim", [&] { a_->claim(key, "alpha/1"); }, true},
        {"claim of a taken name", [&] { b_->claim(key, "beta/1"); }, false},
        {"find, list, pick",
         [&] {
             b_->find(key);
             b_->list("1.0");
             b_->pick_random("1.0", {});
         },
         false},
        {"update", [&] { a_->update(listing(key, "1.0", true, true, false)); }, true},
        {"release", [&] { a_->release(key); }, true},
        {"release of a free name", [&] { a_->release(key); }, false},
    };
    for (const Step& s : steps) {
        // Read through b_ although the changes go through a_, so the number must live in the
        // store. A step that moves it may raise it by more than one.
        const uint64_t before = b_->generation();
        s.run();
        const uint64_t after = b_->generation();
        if (s.moves)
            EXPECT_GT(after, before) << s.what;
        else
            EXPECT_EQ(after, before) << s.what;
    }
}

TEST_P(DirectoryContract, LoopsAreListedFoundAndGoneWithTheirRooms) {
    a_->register_host({"alpha/2", "", 7779});
    a_->register_host({"alpha/1", "kites.example", 7780});  // renewed with a new address
    std::vector<RoomHost> all = b_->hosts();
    // Three loops from SetUp plus alpha/2. Registering alpha/1 again replaced its entry instead of
    // adding a fifth.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].id, "alpha/1");
    EXPECT_EQ(all[0].host, "kites.example");
    EXPECT_EQ(all[0].port, 7780);
    // Hosts come sorted by id: alpha/2 was registered after both beta loops and still stands
    // second.
    EXPECT_EQ(all[1].id, "alpha/2");
    EXPECT_EQ(all[1].host, "");
    EXPECT_EQ(all[2].id, "beta/1");
    EXPECT_EQ(all[3].id, "beta/2");
    std::optional<RoomHost> one = b_->host("alpha/2");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->port, 7779);
    EXPECT_FALSE(b_->host("alpha/3"));

    const std::string on1 = room_key("1.0", "on one"), on2 = room_key("1.0", "on two");
    ASSERT_TRUE(a_->claim(on1, "alpha/1"));
    ASSERT_TRUE(a_->claim(on2, "alpha/2"));
    a_->update(listing(on1, "1.0", true, true, false));
    a_->update(listing(on2, "1.0", true, true, false));

    // Takes the loop's rooms along. Nobody releases on1, yet below it can't be found, listed or
    // picked, and beta/1 can claim its name.
    a_->unregister_host("alpha/1");
    EXPECT_FALSE(b_->host("alpha/1"));
    all = b_->hosts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, "alpha/2");
    EXPECT_FALSE(b_->find(on1));
    EXPECT_EQ(keys_of(b_->list("1.0")), (std::vector<std::string>{on2}));
    EXPECT_EQ(b_->pick_random("1.0", {})->key, on2);
    EXPECT_TRUE(b_->claim(on1, "beta/1")) << "the stopped loop's names are free";
}

TEST_P(DirectoryContract, TicketsAreRedeemedOnceAndOnlyByTheirLoop) {
    TicketGrant grant;
    grant.host_id = "beta/1";
    grant.app_version = "1.0";
    grant.nickname = "Patang Baaz";
    grant.request = {7, 0, 255, 31, 0, 42};  // bytes as sent, zeros and all
    a_->issue_ticket("0123456789abcdef0123456789abcdef", grant, 10);
    // Issued through a_ and redeemed through b_, as when the lobby writes a ticket and a worker
    // reads it.
    std::optional<TicketGrant> got =
        b_->redeem_ticket("0123456789abcdef0123456789abcdef", "beta/1");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->host_id, grant.host_id);
    EXPECT_EQ(got->app_version, grant.app_version);
    EXPECT_EQ(got->nickname, grant.nickname);
    EXPECT_EQ(got->request, grant.request);
    EXPECT_FALSE(b_->redeem_ticket("0123456789abcdef0123456789abcdef", "beta/1")) << "reused";

    a_->issue_ticket("wrong-loop", grant, 10);
    // The refused attempt uses the ticket up, which is why the right loop is refused on the next
    // line too.
    EXPECT_FALSE(b_->redeem_ticket("wrong-loop", "beta/2")) << "another loop's ticket";
    EXPECT_FALSE(b_->redeem_ticket("wrong-loop", "beta/1")) << "shown to the wrong loop, spent";

    a_->issue_ticket("short-lived", grant, 0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(b_->redeem_ticket("short-lived", "beta/1")) << "expired";
    EXPECT_FALSE(b_->redeem_ticket("never-issued", "beta/1"));
}

// The last argument names the instances after their parameter, so a case ends in "/local" or
// "/redis". gtest accepts only letters, digits and underscores there, which a new store's name
// must respect.
INSTANTIATE_TEST_SUITE_P(EveryStore, DirectoryContract, ::testing::Values("local", "redis"),
                         [](const auto& store) { return store.param; });

}  // namespace
}  // namespace srv::testing
