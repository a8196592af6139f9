// The server's small policies: rate limits, the room list's rule, the master
// client, the directory's pick, and reading the configuration.
#include <gtest/gtest.h>

#include "server/lobby.h"
#include "server/local_room_directory.h"
#include "server/rate_limiter.h"
#include "server/room.h"
#include "server/server_config.h"

namespace {

using namespace srv;

// Exercises the server's rules directly on their classes, with no sockets or clients. The rate
// limiter is handed the time as a plain number, so refills are checked without waiting. Rooms
// built by make_room serve the listing, membership and buffer tests, while the directory is fed
// hand-made listings. The configuration tests pass argument lists, config text and one temporary
// file through the parser and look at either the resulting values or the error text.
TEST(RateLimiter, ABurstIsAllowedThenTheRateRefills) {
    RateLimiter r(2, 3);  // 2 a second, 3 saved up
    EXPECT_TRUE(r.take(10.0));
    EXPECT_TRUE(r.take(10.0));
    EXPECT_TRUE(r.take(10.0));
    EXPECT_FALSE(r.take(10.0)) << "the burst is spent";
    EXPECT_FALSE(r.take(10.2)) << "0.4 of a token is not one";
    // Half a second at 2 a second makes exactly one token, counted from 10.0: the refusal at 10.2
    // must not lose the 0.4 gathered by then. This take spends it, so the next one fails.
    EXPECT_TRUE(r.take(10.5));
    EXPECT_FALSE(r.take(10.5));
    // The 9.5 seconds since would earn 19 tokens, but saving stops at the burst of 3, which is
    // what full means.
    EXPECT_TRUE(r.full(20.0));
}

TEST(RateLimiter, ACostlyRequestTakesSeveralTokensOrNone) {
    RateLimiter bytes(100, 300);
    EXPECT_TRUE(bytes.take(0, 250));
    // 300 less 250 leaves 50, too few for 100. The request is refused whole rather than paid in
    // part, so the 50 stay available to a smaller one.
    EXPECT_FALSE(bytes.take(0, 100));
    EXPECT_DOUBLE_EQ(bytes.available(0), 50) << "a refused request takes nothing";
}

TEST(RateLimiter, AClockSteppingBackMintsNothing) {
    RateLimiter r(1, 1);
    EXPECT_TRUE(r.take(5));
    EXPECT_FALSE(r.take(3));
    // Refilling still counts from 5, giving half a token. Had the step back to 3 moved the
    // starting point, 2.5 seconds would have passed and this take would succeed.
    EXPECT_FALSE(r.take(5.5));
    EXPECT_TRUE(r.take(6));
}

// Builds a room whose members hold sessions 1 to n and, as they are added in turn, actors 1 to n.
// The maximum is narrowed to one byte, so max must stay within 0 to 255.
Room make_room(bool visible, bool open, int max, int members) {
    eng::wire::RoomOptions o;
    o.visible = visible;
    o.open = open;
    o.max_players = static_cast<uint8_t>(max);
    // The hex escape in the key ends before R, because R is not a hex digit; a name starting with
    // A to F would be swallowed into it.
    Room r("1\x1fR", "R", "1", o, 1);
    for (int i = 0; i < members; ++i) r.add_member(static_cast<SessionId>(i + 1), "p");
    return r;
}

TEST(LobbyListing, OnlyOpenVisibleRoomsWithPlayersAndSpaceAreListed) {
    struct Case {
        const char* what;
        bool visible, open;
        int max, members;
        bool listed, listed_with_full_rooms;
    };
    // Allowing full rooms changes the answer for the full room only; hidden, closed and empty ones
    // stay out either way. A maximum of 0 means no limit, so 15 players still leave space.
    const Case cases[] = {
        {"open, visible, space", true, true, 2, 1, true, true},
        {"hidden", false, true, 2, 1, false, false},
        {"closed", true, false, 2, 1, false, false},
        {"full", true, true, 2, 2, false, true},
        {"empty", true, true, 2, 0, false, false},
        {"no maximum set", true, true, 0, 15, true, true},
    };
    for (const Case& c : cases) {
        Room r = make_room(c.visible, c.open, c.max, c.members);
        EXPECT_EQ(Lobby(false).listable(r), c.listed) << c.what;
        EXPECT_EQ(Lobby(true).listable(r), c.listed_with_full_rooms) << c.what;
    }
}

TEST(RoomMembers, TheMasterIsAlwaysTheLowestActorPresent) {
    Room r = make_room(true, true, 4, 0);
    EXPECT_EQ(r.add_member(10, "a").actor, 1);
    EXPECT_EQ(r.add_member(11, "b").actor, 2);
    EXPECT_EQ(r.add_member(12, "c").actor, 3);
    EXPECT_EQ(r.master(), 1);
    // The result tells whether the master role passed to another actor, not whether a member was
    // removed.
    EXPECT_FALSE(r.remove_member(2)) << "a non-master leaving moves nothing";
    EXPECT_EQ(r.master(), 1);
    EXPECT_TRUE(r.remove_member(1));
    // Actor 2 is already gone, so the role skips to 3.
    EXPECT_EQ(r.master(), 3);
    EXPECT_EQ(r.add_member(13, "d").actor, 4) << "numbers are never reused";
    // Newcomers get higher numbers than everyone present, so a join cannot take the role from a
    // master.
    EXPECT_EQ(r.master(), 3);
    EXPECT_TRUE(r.remove_member(3));
    EXPECT_EQ(r.master(), 4);
    EXPECT_FALSE(r.remove_member(4)) << "an empty room has no master to move to";
    // Actors number from 1, which leaves 0 free to mean nobody.
    EXPECT_EQ(r.master(), 0);
}

TEST(RoomBuffer, AnObjectTakesItsBufferedCallsWithIt) {
    Room r = make_room(true, true, 4, 2);
    // Actor 1's object covers two views from 1001, so 1001 and 1002 are taken and 1003 is the
    // first free one. Its payload is 3 bytes.
    r.add_object({1, 1001, 2}, {1, 2, 3});
    r.add_buffered_call(1, 1002, {4});  // on the object's second view
    r.add_buffered_call(2, 5, {5, 6});  // on a scene view
    r.add_buffered_call(1, 7, {7});     // a's call on a scene view
    // 3 bytes for the object plus 1, 2 and 1 for the calls.
    EXPECT_EQ(r.buffered_bytes(), 7u);
    EXPECT_FALSE(r.views_free(1002, 1));
    EXPECT_TRUE(r.views_free(1003, 5));
    // Takes the object and the call on view 1002, leaving the two calls on views 5 and 7.
    r.remove_object(1001);
    EXPECT_EQ(r.buffer().size(), 2u);
    // Removal here goes by sender, so actor 1's call on view 7 goes and actor 2's two bytes
    // remain.
    r.remove_calls_of(1);
    ASSERT_EQ(r.buffer().size(), 1u);
    EXPECT_EQ(r.buffer().front().sender, 2);
    EXPECT_EQ(r.buffered_bytes(), 2u);
}

TEST(RoomDirectory, JoinRandomPicksTheOldestFittingRoomOfTheVersion) {
    LocalRoomDirectory d;
    auto listing = [](std::string key, std::string version, uint64_t serial, bool full, int mode) {
        RoomListing l;
        l.key = std::move(key);
        l.app_version = std::move(version);
        l.serial = serial;
        l.full = full;
        l.lobby_properties = {{"mode", int32_t{mode}}};
        return l;
    };
    // Keys are claimed first and described by update afterwards; a claim on a key already held
    // comes back empty.
    for (const char* k : {"a", "b", "c", "d"}) ASSERT_TRUE(d.claim(k, "").has_value());
    EXPECT_FALSE(d.claim("a", "").has_value()) << "a taken name";
    d.update(listing("a", "1", 1, true, 1));   // full
    d.update(listing("b", "2", 2, false, 1));  // another version
    d.update(listing("c", "1", 3, false, 2));
    d.update(listing("d", "1", 4, false, 1));
    // Of version 1, a is full, which leaves c with serial 3 and d with serial 4. The lower serial
    // is the older room.
    EXPECT_EQ(d.pick_random("1", {})->key, "c");
    EXPECT_EQ(d.pick_random("1", {{"mode", int32_t{1}}})->key, "d");
    // An update under the same key replaces the earlier listing. With serial 1, a now goes ahead
    // of d.
    d.update(listing("a", "1", 1, false, 1));  // a place came free
    EXPECT_EQ(d.pick_random("1", {{"mode", int32_t{1}}})->key, "a");
    d.release("a");
    d.release("d");
    // Only b, of another version, and c, with mode 2, are still listed.
    EXPECT_FALSE(d.pick_random("1", {{"mode", int32_t{1}}}).has_value());
    EXPECT_TRUE(d.claim("a", "").has_value()) << "a released name is free again";
}

TEST(ServerConfig, FlagsOverrideTheFileWhereverTheyStand) {
    const char* path = "/tmp/kite_server_config_test.conf";
    FILE* f = std::fopen(path, "w");
    ASSERT_TRUE(f);
    // Covers the forms a line can take: a comment, a key with a value, and a bare key that
    // switches an option on.
    std::fputs("# a LAN server\nport = 9000\nbind = 0.0.0.0\nlist-full-rooms\njoin-rate = 0.5\n",
               f);
    std::fclose(f);
    // The port flag stands before the file that says 9000 and still wins, so the file cannot
    // simply be applied at the point where its flag is met.
    ConfigResult r = parse_server_args({"--port", "9100", "--config", path, "--log-level", "warn"});
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->port, 9100);
    EXPECT_EQ(r.config->bind, "0.0.0.0");
    EXPECT_TRUE(r.config->list_full_rooms);
    EXPECT_DOUBLE_EQ(r.config->join_rate, 0.5);
    EXPECT_EQ(r.config->log_level, LogLevel::Warn);
    std::remove(path);
}

TEST(ServerConfig, DefaultsServeLoopbackOnTheGamesPort) {
    ConfigResult r = parse_server_args({});
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->port, 7777);
    // Bound to this address, the server can be reached from the same machine only; serving a
    // network takes an explicit bind.
    EXPECT_EQ(r.config->bind, "127.0.0.1");
}

TEST(ServerConfig, MistakesAreReportedNotGuessed) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case fails in its own way. A port must fit 16 bits, so 70000 is beyond the limit of
    // 65535, and a bare 7777 is not taken for a port.
    const Case cases[] = {
        {{"--prot", "1"}, "unknown option"},
        {{"--port", "70000"}, "bad value"},
        {{"--port"}, "needs a value"},
        {{"--max-clients", "5000"}, "bad value"},
        {{"--log-level", "loud"}, "bad value"},
        {{"7777"}, "unexpected argument"},
        {{"--config", "/nonexistent/kite.conf"}, "cannot read"},
    };
    for (const Case& c : cases) {
        ConfigResult r = parse_server_args(c.args);
        EXPECT_FALSE(r.config) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    std::string why;
    ServerConfig cfg;
    // The first line is valid, so the error has to name the line that is actually wrong.
    EXPECT_FALSE(apply_config_text("port = 1\nwhat = 2\n", cfg, &why));
    EXPECT_NE(why.find("line 2"), std::string::npos) << why;
    EXPECT_TRUE(parse_server_args({"--help"}).help);
    EXPECT_NE(server_usage().find("--port"), std::string::npos);
}

TEST(ServerConfig, WorkerSettingsReadLikeEveryOtherAndTheCallerPicksTheDefault) {
    ServerConfig cores;
    cores.workers = 6;
    // Neither flags nor file: the caller's default stands (kite-server's is the cores).
    ConfigResult r = parse_server_args({}, {}, cores);
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->workers, 6);
    EXPECT_EQ(parse_server_args({}).config->workers, 0) << "the embedded server: one loop";
    // An explicit 0 must replace the caller's 6, so zero cannot be treated as not given.
    r = parse_server_args({"--workers", "0", "--public-host", "kites.lan", "--server-id", "roof"},
                          {}, cores);
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->workers, 0);
    EXPECT_EQ(r.config->public_host, "kites.lan");
    EXPECT_EQ(r.config->server_id, "roof");
    // Starts as a copy with 6 workers; the text is applied on top of it and brings that to 3.
    ServerConfig file = cores;
    std::string why;
    ASSERT_TRUE(
        apply_config_text("workers = 3\npublic-host = 10.0.0.5\nserver-id = a1\n", file, &why))
        << why;
    EXPECT_EQ(file.workers, 3);
    EXPECT_EQ(file.public_host, "10.0.0.5");
    EXPECT_EQ(file.server_id, "a1");
    // A server id names loops as "<id>/<loop>": a slash in it would blur them.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--workers", "-1"},
                                                {"--workers", "many"},
                                                {"--server-id", "a/b"},
                                                {"--server-id", ""}}) {
        EXPECT_FALSE(parse_server_args(bad).config) << bad[0] << " " << bad[1];
    }
    // Keeps the help text in step with the options the parser accepts.
    for (const char* flag : {"--workers", "--public-host", "--server-id"})
        EXPECT_NE(server_usage().find(flag), std::string::npos) << flag;
}

}  // namespace
