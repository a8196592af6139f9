// Presence and private messages: only between friends, always with the proved sender,
// and a client that goes silent goes offline.
#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

// Gives each test two friends, a and b, and a stranger who has an account but no friendship. The
// helpers send every request with the token of the user they are given, so a test chooses the
// sender by choosing the user.
class PresenceTest : public SocialFixture {
  protected:
    void SetUp() override {
        a = user("Amir");
        b = user("Bela");
        stranger = user("Cyrus");
        befriend(a, b);
    }
    Answer status(const User& u, int s) {
        return call("POST", "/presence/status", json{{"status", s}}.dump(), u.token);
    }
    Answer subscribe(const User& u, const std::vector<std::string>& ids) {
        return call("POST", "/presence/subscribe", json{{"ids", ids}}.dump(), u.token);
    }
    // The events waiting for `u`, taken without waiting.
    json events(const User& u) {
        // Taking the events empties the queue, so tests also call this just to discard what
        // earlier steps left behind. It counts as a sign of life too: a user who keeps polling
        // stays online.
        Answer e = call("GET", "/presence/events?wait=0", "", u.token);
        EXPECT_EQ(e.status, 200) << e.body;
        return e.value["events"];
    }
    Answer message(const User& from, const std::string& to, const std::string& text) {
        return call("POST", "/presence/messages", json{{"to", to}, {"text", text}}.dump(),
                    from.token);
    }
    // Events are compared as whole objects, so an extra or missing key fails the test as well as a
    // wrong value.
    static json status_event(const User& u, int s) {
        return {{"type", "status"}, {"user", u.id}, {"status", s}};
    }
    User a, b, stranger;
};

TEST_F(PresenceTest, OnlyFriendsMaySubscribeAndSeeTheCurrentStatus) {
    ASSERT_EQ(status(b, 2).status, 200);
    // The stranger is online, so the refusal below cannot be put down to there being no status to
    // show.
    ASSERT_EQ(status(stranger, 2).status, 200);
    // One friend, then three ids to refuse: a stranger, the caller itself and an id without an
    // account. The refused ones come back in the order given, with no word on why.
    Answer s = subscribe(a, {b.id, stranger.id, a.id, "987654"});
    ASSERT_EQ(s.status, 200) << s.body;
    EXPECT_EQ(s.value["subscribed"], json::array({{{"user", b.id}, {"status", 2}}}));
    EXPECT_EQ(s.value["refused"], json::array({stranger.id, a.id, "987654"}));
    // The refused answer is the same whether or not the stranger is online: nothing leaks.
    ASSERT_EQ(status(stranger, 0).status, 200);
    EXPECT_EQ(subscribe(a, {stranger.id}).value["refused"], json::array({stranger.id}));
}

TEST_F(PresenceTest, StatusReachesWatchingFriendsAndNobodyElse) {
    subscribe(a, {b.id});
    subscribe(stranger, {b.id});  // refused, so the stranger hears nothing
    // Discards what subscribing may have queued, so the checks below see only the changes that
    // follow.
    events(a);
    events(stranger);
    status(b, 2);
    EXPECT_EQ(events(a), json::array({status_event(b, 2)}));
    EXPECT_TRUE(events(stranger).empty());
    // The same status again is no news.
    status(b, 2);
    EXPECT_TRUE(events(a).empty());
    status(b, 0);
    EXPECT_EQ(events(a), json::array({status_event(b, 0)}));
}

TEST_F(PresenceTest, UnfriendingStopsTheUpdates) {
    subscribe(a, {b.id});
    events(a);
    // B ends the friendship, and A's earlier subscription must stop working without A doing
    // anything.
    ASSERT_EQ(call("DELETE", "/me/friends/" + a.id, "", b.token).status, 200);
    status(b, 2);
    EXPECT_TRUE(events(a).empty());
    // And a fresh subscription is refused.
    EXPECT_EQ(subscribe(a, {b.id}).value["refused"], json::array({b.id}));
}

// Time moves 10 times by half a second, 5 s in all against a timeout of 3 s. B's silence runs out
// on the way, while A's polls renew its own presence each time.
TEST_F(PresenceTest, SilentClientGoesOfflineForItsFriendsWhileTheyStayOnline) {
    config.presence_timeout = 3;
    subscribe(a, {b.id});
    subscribe(b, {a.id});
    status(a, 2);
    status(b, 2);
    events(a);
    events(b);
    // A keeps polling; B says nothing more.
    json seen_by_a = json::array();
    for (int i = 0; i < 10; ++i) {
        now += 0.5;
        for (json& e : events(a)) seen_by_a.push_back(e);
        // The sweep comes after the poll, so the offline event it makes is picked up in the next
        // round. Later sweeps find B already offline and must not report it again.
        service().sweep();
    }
    EXPECT_EQ(seen_by_a, json::array({status_event(b, 0)})) << "once, and A itself stays";
    // Silence changes the status but not the friendship: the subscription is still accepted and
    // now reports 0.
    EXPECT_EQ(subscribe(a, {b.id}).value["subscribed"][0]["status"], 0);
    // B comes back: A hears it.
    status(b, 2);
    EXPECT_EQ(events(a), json::array({status_event(b, 2)}));
}

TEST_F(PresenceTest, SilentClientsOfflineEventArrivesOnce) {
    config.presence_timeout = 3;
    subscribe(a, {b.id});
    status(b, 2);
    events(a);
    // The silence is 2 s at the first sweep, under the timeout of 3, and 3.5 s at the second, over
    // it.
    now += 2;
    events(a);
    service().sweep();
    EXPECT_TRUE(events(a).empty()) << "2 s of silence is not yet gone";
    now += 1.5;
    service().sweep();
    EXPECT_EQ(events(a), json::array({status_event(b, 0)}));
}

// Neither the clock nor a sweep is used here, so the offline event must come from the request
// itself.
TEST_F(PresenceTest, LeavingAndLoggingOutGoOfflineAtOnce) {
    subscribe(a, {b.id});
    status(b, 2);
    events(a);
    EXPECT_EQ(call("DELETE", "/presence", "", b.token).status, 200);
    EXPECT_EQ(events(a), json::array({status_event(b, 0)}));
    // B has to come back online first, or the logout would change nothing and A would hear
    // nothing. The logout comes last because it ends the use of B's token.
    status(b, 2);
    events(a);
    EXPECT_EQ(call("POST", "/logout", "{}", b.token).status, 200);
    EXPECT_EQ(events(a), json::array({status_event(b, 0)}));
}

TEST_F(PresenceTest, PrivateMessagesOnlyBetweenFriendsWithTheProvedSender) {
    status(a, 2);
    status(b, 2);
    // Everyone is online, so a refusal below is about friendship and not about an absent
    // recipient, which would be a 409.
    status(stranger, 2);
    events(b);
    const std::string invite = "INVITE_TO_PLAY_PRIVATE;Amir;4821";
    ASSERT_EQ(message(a, b.id, invite).status, 200);
    json got = events(b);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0],
              (json{{"type", "message"}, {"from", a.id}, {"from_name", "Amir"}, {"text", invite}}));

    // A stranger cannot reach B, nor can a body name another sender.
    Answer spam = message(stranger, b.id, "INVITE_TO_PLAY_PRIVATE;Amir;1111");
    EXPECT_EQ(spam.status, 403);
    EXPECT_EQ(spam.error_code(), "not_friends");
    // The body claims to come from A, who is B's friend, but the token is the stranger's. The
    // claim has no effect, and the answer is the same 403 as without it.
    Answer forged =
        call("POST", "/presence/messages",
             json{{"to", b.id}, {"from", a.id}, {"text", "forged"}}.dump(), stranger.token);
    EXPECT_EQ(forged.status, 403);
    EXPECT_TRUE(events(b).empty());
    // Nobody counts as their own friend, so a message to oneself fails the same check.
    EXPECT_EQ(message(a, a.id, "to myself").status, 403);
}

// B is a friend but has never sent a status, and that counts as offline. The message is refused,
// not kept for later.
TEST_F(PresenceTest, MessageToAnOfflineFriendIsRefused) {
    status(a, 2);
    Answer r = message(a, b.id, "hello");
    EXPECT_EQ(r.status, 409);
    EXPECT_EQ(r.error_code(), "offline");
}

TEST_F(PresenceTest, BadPresenceBodiesAreRefused) {
    struct Case {
        const char* target;
        std::string body;
        const char* code;
    };
    for (const Case& c : std::vector<Case>{
             {"/presence/status", "{\"status\":\"2\"}", "bad_status"},
             {"/presence/status", "{\"status\":10}", "bad_status"},
             {"/presence/status", "{\"status\":-1}", "bad_status"},
             {"/presence/status", "{\"status\":2.5}", "bad_status"},
             {"/presence/subscribe", "{\"ids\":\"1\"}", "bad_ids"},
             {"/presence/subscribe", "{\"ids\":[1]}", "bad_ids"},
             {"/presence/subscribe", "{\"ids\":[\"01\"]}", "bad_ids"},
             {"/presence/messages", "{\"to\":\"2\"}", "missing_field"},
             {"/presence/messages", "{\"to\":2,\"text\":\"x\"}", "missing_field"},
             {"/presence/messages", "{\"to\":\"2\",\"text\":\"\"}", "bad_message"},
             {"/presence/messages", "{\"to\":\"2\",\"text\":\"a\\u0000b\"}", "bad_message"},
         }) {
        Answer r = call("POST", c.target, c.body, a.token);
        EXPECT_EQ(r.status, 400) << c.target << " " << c.body;
        EXPECT_EQ(r.error_code(), c.code) << c.target << " " << c.body;
    }
    // B is offline here, yet the code is bad_message and not offline: the text is checked before
    // the recipient's presence.
    Answer long_text = message(a, b.id, std::string(513, 'x'));
    EXPECT_EQ(long_text.error_code(), "bad_message");
    EXPECT_EQ(call("GET", "/presence/events?wait=abc", "", a.token).error_code(), "bad_wait");
}

}  // namespace
}  // namespace socialtest
