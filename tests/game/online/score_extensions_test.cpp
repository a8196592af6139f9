// The per-player accessors against the offline client and against a client that records
// what it is asked to send.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "online/ScoreExtensions.h"
#include "platform/net/offline_client.h"

namespace {

using eng::NetPlayer;
using eng::NetProperties;
using eng::RpcArg;

// Builds a detached copy of a player: later changes at a client do not reach it, which the tests
// use to tell a fresh read from a stale one. is_local keeps its default, so a caller that needs it
// sets it afterwards.
NetPlayer snapshot(int actor, NetProperties props = {}) {
    NetPlayer p;
    p.actor = actor;
    p.properties = std::move(props);
    return p;
}

// An offline client with a room of members: it keeps their properties as the service
// would and records every change it is asked to send.
struct RecordingClient : eng::OfflineClient {
    int local = 1;
    // Keyed by actor number. An entry with no properties is a known player who has published
    // nothing; a missing entry is a player the client does not know.
    std::map<int, NetProperties> members;
    // Each request in the order it came, with the changes as passed and not the merged result, so
    // a test can see exactly what one setter sent.
    std::vector<std::pair<int, NetProperties>> sent;

    // Goes through player(), so each call returns a new copy with the values of that moment.
    NetPlayer local_player() const override { return player(local); }
    NetPlayer player(int actor) const override {
        auto it = members.find(actor);
        // An unknown actor gives a default NetPlayer. find is used because operator[] would add
        // the missing member and cannot be called in a const method.
        if (it == members.end()) return {};
        NetPlayer p = snapshot(actor, it->second);
        p.is_local = actor == local;
        return p;
    }
    void set_player_properties(int actor, const NetProperties& changes) override {
        sent.emplace_back(actor, changes);
        // Merged, not assigned, so a change to one key leaves the others: a member with Country 1
        // who is sent a score of 5 ends up with both.
        members[actor].merge(changes);
    }
};

// The written values differ from the fallbacks, so a write that stuck anywhere would show in the
// reads: score 4 must read as 0, and the empty id as "0".
TEST(ScoreExtensionsOffline, ReadsTheFallbacksAndSendsNothingOutsideARoom) {
    eng::OfflineClient offline;
    const NetPlayer nobody = offline.local_player();
    EXPECT_FALSE(nobody.valid());
    // Nothing to send to, and nothing must break.
    ScoreExtensions::SetScore(offline, nobody, 4);
    ScoreExtensions::SetCounty(offline, nobody, 2);
    ScoreExtensions::SetFB_ID(offline, nobody, "");
    EXPECT_EQ(ScoreExtensions::GetScore(offline, nobody), 0);
    EXPECT_EQ(ScoreExtensions::GetCountry(offline, nobody), 0);
    EXPECT_EQ(ScoreExtensions::GetAvtar(offline, nobody), 0);
    EXPECT_EQ(ScoreExtensions::GetPosition(offline, nobody), 0);
    EXPECT_EQ(ScoreExtensions::GetFB_ID(offline, nobody), "0");
    EXPECT_EQ(ScoreExtensions::GetEnvironment_ID(offline, nobody), 0);
}

TEST(ScoreExtensionsOffline, AClientThatNoLongerKnowsThePlayerReadsHisLastValues) {
    // A player who left keeps the values he had: the leaver's record is made from them.
    eng::OfflineClient offline;
    // No value here equals its key's fallback, so a getter that ignored the copy when the client
    // does not know actor 2 would fail. The empty id matters most, as an absent one reads "0".
    const NetPlayer left = snapshot(2, {{"score", RpcArg::of(3)},
                                        {"Country", RpcArg::of(2)},
                                        {"Avtar", RpcArg::of(4)},
                                        {"Position", RpcArg::of(1)},
                                        {"fb_id", RpcArg::of("")},
                                        {"Environ_id", RpcArg::of(2)}});
    EXPECT_EQ(ScoreExtensions::GetScore(offline, left), 3);
    EXPECT_EQ(ScoreExtensions::GetCountry(offline, left), 2);
    EXPECT_EQ(ScoreExtensions::GetAvtar(offline, left), 4);
    EXPECT_EQ(ScoreExtensions::GetPosition(offline, left), 1);
    EXPECT_EQ(ScoreExtensions::GetFB_ID(offline, left), "") << "a guest's own empty id stays empty";
    EXPECT_EQ(ScoreExtensions::GetEnvironment_ID(offline, left), 2);
}

TEST(ScoreExtensions, EachSetterSendsOneEntryOfItsKeyAndTypeForThatPlayer) {
    struct Case {
        const char* key;
        // Wrapping values in RpcArg lets one table hold both the int and the string accessors, and
        // makes the comparison cover the type as well as the value.
        std::function<void(eng::MultiplayerClient&, const NetPlayer&)> set;
        RpcArg value;
        std::function<RpcArg(const eng::MultiplayerClient&, const NetPlayer&)> get;
    };
    const Case cases[] = {
        {"score", [](auto& c, auto& p) { ScoreExtensions::SetScore(c, p, 5); }, RpcArg::of(5),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetScore(c, p)); }},
        {"Country", [](auto& c, auto& p) { ScoreExtensions::SetCounty(c, p, 2); }, RpcArg::of(2),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetCountry(c, p)); }},
        {"Avtar", [](auto& c, auto& p) { ScoreExtensions::SetAvtar(c, p, 4); }, RpcArg::of(4),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetAvtar(c, p)); }},
        {"Position", [](auto& c, auto& p) { ScoreExtensions::SetPosition(c, p, 2); }, RpcArg::of(2),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetPosition(c, p)); }},
        {"fb_id", [](auto& c, auto& p) { ScoreExtensions::SetFB_ID(c, p, "10215"); },
         RpcArg::of("10215"),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetFB_ID(c, p)); }},
        {"Environ_id", [](auto& c, auto& p) { ScoreExtensions::SetEnvironment_ID(c, p, 1); },
         RpcArg::of(1),
         [](auto& c, auto& p) { return RpcArg::of(ScoreExtensions::GetEnvironment_ID(c, p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RecordingClient client;
        // Makes actor 1 a known member and gives the Country row a stale value: me holds 1, the
        // setter sends 2, and a getter reading the copy would return 1. In the other rows the copy
        // lacks the key, so a stale read would give the fallback.
        client.members[1] = {{"Country", RpcArg::of(1)}};
        const NetPlayer me = client.local_player();
        c.set(client, me);
        ASSERT_EQ(client.sent.size(), 1u);
        EXPECT_EQ(client.sent[0].first, 1);
        // Compares the whole set, so a second key sent along with the right one fails too.
        EXPECT_EQ(client.sent[0].second, (NetProperties{{c.key, c.value}}));
        // The stale copy taken before the write is not what the getter reads.
        EXPECT_EQ(c.get(client, me), c.value);
    }
}

// The local client is actor 1 throughout. Its attempt to give actor 2 five points sends nothing,
// its reset of actor 2 to 0 is sent, and its own score of 3 is sent.
TEST(ScoreExtensions, OnlyThePlayerHimselfRaisesHisScoreAndAnyoneResetsIt) {
    RecordingClient client;
    client.local = 1;
    client.members[1] = {};
    client.members[2] = {{"score", RpcArg::of(2)}};
    // This copy keeps score 2 for the whole test. The 0 read after the reset therefore comes from
    // the client's current values.
    const NetPlayer other = client.player(2);

    ScoreExtensions::SetScore(client, other, 5);
    EXPECT_TRUE(client.sent.empty()) << "points for another player must not be sent";
    EXPECT_EQ(ScoreExtensions::GetScore(client, other), 2);

    ScoreExtensions::SetScore(client, other, 0);  // the match start's reset
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0], (std::pair<int, NetProperties>{2, {{"score", RpcArg::of(0)}}}));
    EXPECT_EQ(ScoreExtensions::GetScore(client, other), 0);

    ScoreExtensions::SetScore(client, client.local_player(), 3);
    ASSERT_EQ(client.sent.size(), 2u);
    EXPECT_EQ(ScoreExtensions::GetScore(client, client.local_player()), 3);
}

TEST(ScoreExtensions, TheClientOfThisRunIsTheDefault) {
    RecordingClient client;
    client.members[1] = {};
    eng::set_multiplayer(&client);
    // Taken before the writes, so its properties stay empty. That is why Position reads 2 while
    // the recording client is installed and 0 once it is gone.
    const NetPlayer me = client.local_player();
    ScoreExtensions::SetPosition(me, 2);
    ScoreExtensions::SetFB_ID(me, "");
    EXPECT_EQ(ScoreExtensions::GetPosition(me), 2);
    EXPECT_EQ(ScoreExtensions::GetFB_ID(me), "");
    // The installed pointer refers to a local object, so it must be cleared before the test
    // returns; otherwise later calls without a client argument would use a destroyed one.
    eng::set_multiplayer(nullptr);
    EXPECT_EQ(client.sent.size(), 2u);
    // Back on the offline client, which knows no one: the copy's (empty) values are read.
    EXPECT_EQ(ScoreExtensions::GetPosition(me), 0);
}

}  // namespace
