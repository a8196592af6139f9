// The room service's rules, without sockets: sessions speak bytes into it and an
// in-memory outbox records what it answers.
#include "server/room_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "protocol/codec.h"
#include "recorded_outbox.h"

namespace {

using namespace eng::wire;
using srv::SessionId;

using srvtest::Recorded;

// Feeds encoded messages straight into a room service and reads its answers from an outbox that
// records them by session. The calls are plain and synchronous, so an answer can be checked on the
// next line. Time is a number the tests pass in, so deadlines and allowances are tested without
// waiting. Several tests change config_ after the service has been built and rely on it seeing the
// new values. The recorded answers are not cleared during a test, so some checks compare counts
// from before and after a step.
class Service : public ::testing::Test {
  protected:
    Service() : log_(srv::LogLevel::Error), service_(config_, out_, log_) {}

    // Encodes m and delivers it as one message from the session at the current test time. What the
    // encoder refuses cannot be sent this way; such bytes go to on_receive directly. The ASSERT
    // leaves only this function, so the calling test is marked as failed but runs on.
    template <class M>
    void say(SessionId id, const M& m) {
        const Bytes b = encode(m);
        ASSERT_FALSE(b.empty());
        service_.on_receive(id, kReliableChannel, b, now_);
    }
    // Opens a session and sends its hello. The id comes back even when the hello is refused, so a
    // test that depends on the welcome has to check for it. All sessions made here share one
    // address, which matters to limits counted by address.
    SessionId connect(const std::string& nick) {
        const SessionId id = next_++;
        service_.on_connect(id, "127.0.0.1", now_);
        say(id, Hello{kProtocolVersion, "1", nick});
        return id;
    }
    // Three players in one room: actors 1, 2, 3.
    void room_of_three() {
        // The order fixes the roles: a_ creates the room and is actor 1 and its master, b_ becomes
        // actor 2 and c_ actor 3. View ids such as 2001 in the tests rely on this.
        a_ = connect("a");
        b_ = connect("b");
        c_ = connect("c");
        say(a_, CreateRoom{"R", {}});
        say(b_, JoinRoom{"R"});
        say(c_, JoinRoom{"R"});
    }
    // Gives the newest failure sent to the session, or None when there was none. A later success
    // does not reset it, so it cannot show that a request went through.
    ErrorCode last_failure(SessionId id) {
        auto f = out_.all<OpFailed>(id);
        return f.empty() ? ErrorCode::None : f.back().code;
    }

    // Members are built in the order they are declared, and the service is given the three before
    // it. They must stay above service_, so that they exist when it is built and are destroyed
    // after it.
    srv::ServerConfig config_;
    Recorded out_;
    srv::ServerLog log_;
    srv::RoomService service_;
    // Stands still unless a test moves it, so no allowance refills between two calls to say.
    double now_ = 1;
    SessionId next_ = 1;
    // Zero until room_of_three runs; real ids start at 1.
    SessionId a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(Service, EveryCallIsStampedWithItsSendersActor) {
    room_of_three();
    // The request has no sender field, so the 2 checked below can only come from the service,
    // which knows the session's actor.
    say(b_, Rpc{7, "PatchData", Target::Others, {int32_t{1}}});
    auto at_a = out_.all<RpcEvent>(a_);
    auto at_c = out_.all<RpcEvent>(c_);
    ASSERT_EQ(at_a.size(), 1u);
    ASSERT_EQ(at_c.size(), 1u);
    EXPECT_EQ(at_a[0].sender, 2);
    EXPECT_TRUE(out_.all<RpcEvent>(b_).empty()) << "the sender ran it already, or not at all";
    // Property changes carry the writer, whoever's properties they are.
    say(c_, SetPlayerProperties{1, {{"score", int32_t{0}}}});
    // The two numbers are separate: actor is whose properties changed, sender is who wrote them.
    // Here c_, actor 3, writes to actor 1.
    auto changes = out_.all<PlayerPropertiesChanged>(a_);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].actor, 1);
    EXPECT_EQ(changes[0].sender, 3);
}

TEST_F(Service, ObjectsAreOnlyTheOwnersOrTheMastersToDestroy) {
    room_of_three();
    say(b_, Instantiate{{2001, 1, "Kite", {}, {}, {}}});
    // c_ neither owns the object nor is the master, so it is refused and nobody is told of a
    // destroy.
    say(c_, Destroy{2001});
    EXPECT_EQ(last_failure(c_), ErrorCode::NotAllowed);
    EXPECT_TRUE(out_.all<Destroyed>(a_).empty());
    say(a_, Destroy{2001});  // the master may
    EXPECT_EQ(out_.all<Destroyed>(c_).size(), 1u);
    // The owner did not ask for this destroy, so it has to be told like the others.
    EXPECT_EQ(out_.all<Destroyed>(b_).size(), 1u);
    EXPECT_TRUE(out_.all<Destroyed>(a_).empty()) << "the master destroyed its copy itself";
}

TEST_F(Service, AClientMayOnlyNumberObjectsInsideItsOwnBlock) {
    room_of_three();
    struct Case {
        const char* what;
        int32_t view;
        uint8_t count;
    };
    // b_ is actor 2, whose usable ids run from 2001 to 2999. The last row starts inside the block,
    // but its second view would be 3000, the base of the next one.
    const Case bad[] = {
        {"another actor's block", 1001, 1},
        {"the scene's ids", 5, 1},
        {"slot 0", 2000, 1},
        {"running past the block", 2999, 2},
    };
    for (const Case& c : bad) {
        say(b_, Instantiate{{c.view, c.count, "Kite", {}, {}, {}}});
        EXPECT_EQ(last_failure(b_), ErrorCode::BadView) << c.what;
    }
    EXPECT_TRUE(out_.all<Instantiated>(a_).empty());
    // Two views from 2001 take up 2001 and 2002, so the next request, for 2002 alone, collides
    // with the second of them.
    say(b_, Instantiate{{2001, 2, "Player", {}, {}, {}}});
    say(b_, Instantiate{{2002, 1, "Kite", {}, {}, {}}});
    EXPECT_EQ(last_failure(b_), ErrorCode::BadView) << "overlapping an object of its own";
    // One event for three kinds of request: the object that was accepted. The refused ones reached
    // nobody.
    EXPECT_EQ(out_.all<Instantiated>(a_).size(), 1u);
}

TEST_F(Service, OnlyTheMasterMovesTheRoomOrClearsIt) {
    room_of_three();
    say(b_, LoadScene{"Loading"});
    EXPECT_EQ(last_failure(b_), ErrorCode::NotAllowed);
    say(b_, DestroyAll{});
    EXPECT_EQ(last_failure(b_), ErrorCode::NotAllowed);
    say(a_, LoadScene{"Loading"});
    EXPECT_EQ(out_.all<SceneLoad>(b_).size(), 1u);
    // The first argument is the same "1" that connect sends in its hello; the room is looked up by
    // that and its name. The scene is stored on the room as well as announced.
    EXPECT_EQ(service_.find_room("1", "R")->scene, "Loading");
}

TEST_F(Service, TablesAndBuffersStayWithinTheirBounds) {
    // Set before the room is made, so the room has this bound from its start.
    config_.max_buffered_bytes = 200;
    room_of_three();
    // 32 keys of long strings would pass one message but not the table bound.
    for (int i = 0; i < 12; ++i)
        say(a_, SetRoomProperties{{{"k" + std::to_string(i), std::string(200, 'x')}}});
    EXPECT_EQ(last_failure(a_), ErrorCode::TooLarge);
    // Buffered calls fill the room's buffer; then they only reach those present.
    for (int i = 0; i < 10; ++i)
        say(a_, Rpc{7, "getPlayer", Target::AllBuffered, {std::string(40, 'y')}});
    EXPECT_EQ(last_failure(a_), ErrorCode::TooLarge);
    EXPECT_EQ(out_.all<RpcEvent>(b_).size(), 10u);
    EXPECT_LE(service_.find_room("1", "R")->buffered_bytes(), 200u);
}

TEST_F(Service, AMalformedMessageClosesOnlyItsSession) {
    room_of_three();
    // Sent past say, which can deliver only what the encoder accepts.
    service_.on_receive(b_, kReliableChannel, std::vector<uint8_t>{0x42, 1, 2}, now_);
    ASSERT_TRUE(out_.closed.count(b_));
    EXPECT_EQ(out_.closed[b_], ErrorCode::Malformed);
    EXPECT_FALSE(out_.closed.count(a_));
    // The service takes the player out of the room itself; the test never reports a disconnect for
    // b_.
    auto left = out_.all<PlayerLeft>(a_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].actor, 2);
    // Its later bytes are ignored; the others carry on.
    say(b_, Rpc{7, "ghost", Target::Others, {}});
    say(a_, Rpc{7, "alive", Target::Others, {}});
    // One call, not two: the one from the closed session was dropped without an error.
    auto at_c = out_.all<RpcEvent>(c_);
    ASSERT_EQ(at_c.size(), 1u);
    EXPECT_EQ(at_c[0].method, "alive");
}

TEST_F(Service, FailedJoinsByNameAreCountedPerAddress) {
    config_.join_burst = 100;  // per connection: plenty
    config_.join_fail_burst = 3;
    // With the clock standing still nothing refills, so the burst of 3 is all there is.
    config_.join_fail_rate = 0.01;
    // A guesser opening connection after connection from one address.
    int refused_by_limit = 0;
    for (int i = 0; i < 6; ++i) {
        // A new session each time, so a count kept by connection would start again and never reach
        // its limit.
        SessionId g = connect("g");
        say(g, JoinRoom{std::to_string(1000 + i)});
        refused_by_limit += last_failure(g) == ErrorCode::RateLimited;
    }
    // Six tries: the first three use up the burst and are answered as unknown rooms, the other
    // three meet the limit. Each comparison adds 0 or 1.
    EXPECT_EQ(refused_by_limit, 3);
}

TEST_F(Service, AHandshakeFromAnotherProtocolIsRefusedAndClosed) {
    const SessionId id = next_++;
    service_.on_connect(id, "127.0.0.1", now_);
    // The encoder accepts a foreign protocol number; judging it is left to the service.
    say(id, Hello{kProtocolVersion + 1, "1", "future"});
    auto refused = out_.all<Refused>(id);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].code, ErrorCode::ProtocolMismatch);
    EXPECT_EQ(out_.closed[id], ErrorCode::ProtocolMismatch);
    // The session is forgotten at the refusal, without waiting for the transport to report a
    // disconnect.
    EXPECT_EQ(service_.session_count(), 0u);
}

TEST_F(Service, OnlyTheMasterChangesTheRoomItself) {
    room_of_three();
    struct Case {
        const char* what;
        std::function<void(SessionId)> ask;
        Op request;
    };
    const Case cases[] = {
        {"closing it",
         [&](SessionId id) {
             // The flags are two pairs, each saying whether to change something and to what value:
             // first open, then visible. This closes the room and leaves its visibility alone.
             say(id, SetRoomFlags{true, false, false, true});
         },
         Op::SetRoomFlags},
        {"hiding it",
         [&](SessionId id) {
             say(id, SetRoomFlags{false, true, true, false});
         },
         Op::SetRoomFlags},
        {"changing its properties",
         [&](SessionId id) {
             say(id, SetRoomProperties{{{"currentRoomTime", int32_t{99}}}});
         },
         Op::SetRoomProperties},
    };
    for (const Case& c : cases) {
        // The counts are taken before the request, so what is compared is the effect of this one
        // case.
        const size_t flags_before = out_.all<RoomFlagsChanged>(a_).size();
        const size_t props_before = out_.all<RoomPropertiesChanged>(a_).size();
        c.ask(b_);
        auto failures = out_.all<OpFailed>(b_);
        ASSERT_FALSE(failures.empty()) << c.what;
        EXPECT_EQ(failures.back().code, ErrorCode::NotAllowed) << c.what;
        // The failure names the op it answers, which lets a client with several requests under way
        // tell which one was refused.
        EXPECT_EQ(failures.back().request, static_cast<uint8_t>(c.request)) << c.what;
        EXPECT_EQ(out_.all<RoomFlagsChanged>(a_).size(), flags_before) << c.what;
        EXPECT_EQ(out_.all<RoomPropertiesChanged>(a_).size(), props_before) << c.what;
    }
    // The pointer is read again after more messages have changed the room, so the room must be
    // updated in place and not replaced.
    const srv::Room* room = service_.find_room("1", "R");
    EXPECT_TRUE(room->options().open);
    EXPECT_TRUE(room->options().visible);
    EXPECT_TRUE(room->options().properties.empty());
    // The master's match clock writes the start time; the master closes the room to start.
    say(a_, SetRoomProperties{{{"RoomTime", 12.5f}}});
    // Closes and hides the room in one request, which the others receive as one event.
    say(a_, SetRoomFlags{true, false, true, false});
    EXPECT_EQ(out_.all<RoomPropertiesChanged>(c_).size(), 1u);
    EXPECT_EQ(out_.all<RoomFlagsChanged>(c_).size(), 1u);
    EXPECT_FALSE(room->options().open);
    EXPECT_FALSE(room->options().visible);
    // Players still write each other's properties, as the lobby and the match need.
    say(b_, SetPlayerProperties{1, {{"Environ_id", int32_t{2}}}});
    EXPECT_EQ(out_.all<PlayerPropertiesChanged>(a_).size(), 1u);
}

// Names other players read: what shows nothing, turns text around or carries markup is
// refused; the names the game itself uses pass.
struct NameCase {
    const char* what;
    std::string name;
};
// Used for nicknames and for room names. The empty name is a special case: SetNickname refuses it,
// but a hello and CreateRoom accept it, so two of the loops skip that row.
const NameCase kBadNames[] = {
    {"empty", ""},
    {"spaces only", "   "},
    {"zero-width space", "\u200B"},
    {"zero-width joiners and a no-break space", "\u200C\u200D\u00A0"},
    {"byte order mark", "\uFEFF"},
    {"hangul filler", "\u3164\u3164"},
    {"combining marks alone", "\u0301\u0308"},
    {"right-to-left override", "\u202Eabc"},
    {"left-to-right embedding", "ab\u202Acd"},
    {"isolate", "x\u2066y\u2069"},
    {"colour tag", "<color=red>Ali</color>"},
    {"size tag", "<size=90>X"},
    {"lone closing bracket", "Ali>"},
    {"line separator", "a\u2028b"},
};
// Guards against refusing too much. The Devanagari name contains combining vowel signs, so marks
// cannot simply be banned even though a name made of marks alone is refused. Punctuation passes
// apart from the angle brackets.
const NameCase kGoodNames[] = {
    {"plain", "Ali"},        {"with a space", "Nuclear Dudes"},
    {"a room code", "5731"}, {"matchmaking room", "Room 4821"},
    {"Devanagari", "राहुल"},  {"Urdu", "علی رضا"},
    {"accents", "José"},     {"punctuation", "K-2_(pro)!"},
};

TEST_F(Service, NicknamesOthersCannotReadAreRefused) {
    room_of_three();
    for (const NameCase& c : kBadNames) {
        if (c.name.empty()) continue;  // an empty hello means no name chosen yet
        const SessionId id = next_++;
        service_.on_connect(id, "127.0.0.1", now_);
        say(id, Hello{kProtocolVersion, "1", c.name});
        auto refused = out_.all<Refused>(id);
        ASSERT_EQ(refused.size(), 1u) << c.what;
        EXPECT_EQ(refused[0].code, ErrorCode::InvalidName) << c.what;
        EXPECT_EQ(out_.closed[id], ErrorCode::InvalidName) << c.what;
    }
    for (const NameCase& c : kBadNames) {
        say(b_, SetNickname{c.name});
        EXPECT_EQ(last_failure(b_), ErrorCode::InvalidName) << c.what;
    }
    // None of the refused names was announced to the rest of the room.
    EXPECT_TRUE(out_.all<NicknameChanged>(a_).empty());
    for (const NameCase& c : kGoodNames) {
        say(b_, SetNickname{c.name});
        auto changed = out_.all<NicknameChanged>(a_);
        ASSERT_FALSE(changed.empty()) << c.what;
        // The name must come back exactly as sent, neither trimmed nor rewritten.
        EXPECT_EQ(changed.back().nickname, c.name) << c.what;
        // b_ carries this very name by now, and the newcomer is still welcomed: nicknames need not
        // be unique.
        const SessionId id = connect(c.name);
        EXPECT_TRUE(out_.all<Welcome>(id).size() == 1) << c.what;
    }
}

TEST_F(Service, RoomNamesOthersCannotReadAreRefused) {
    const SessionId a = connect("a");
    for (const NameCase& c : kBadNames) {
        if (c.name.empty()) continue;  // the server names the room itself
        say(a, CreateRoom{c.name, {}});
        EXPECT_EQ(last_failure(a), ErrorCode::InvalidName) << c.what;
        EXPECT_EQ(service_.room_count(), 0u) << c.what;
    }
    for (const NameCase& c : kGoodNames) {
        // A new session for each name, because the previous owner is already in the room it
        // created.
        const SessionId owner = connect("owner");
        say(owner, CreateRoom{c.name, {}});
        EXPECT_NE(service_.find_room("1", c.name), nullptr) << c.what;
    }
}

TEST_F(Service, APlayerWithoutANameEntersNoRoom) {
    const SessionId a = connect("a");
    say(a, CreateRoom{"R", {}});
    const SessionId nameless = connect("");
    ASSERT_EQ(out_.all<Welcome>(nameless).size(), 1u) << "a name may come after the hello";
    say(nameless, JoinRoom{"R"});
    // The missing name is what gets refused, by any of the three ways into a room. The session
    // stays open, so the same player can choose a name and join below.
    EXPECT_EQ(last_failure(nameless), ErrorCode::InvalidName);
    say(nameless, JoinRandomRoom{});
    EXPECT_EQ(last_failure(nameless), ErrorCode::InvalidName);
    say(nameless, CreateRoom{"S", {}});
    EXPECT_EQ(last_failure(nameless), ErrorCode::InvalidName);
    EXPECT_EQ(service_.find_room("1", "R")->player_count(), 1u);
    say(nameless, SetNickname{"Zara"});
    say(nameless, JoinRoom{"R"});
    EXPECT_EQ(service_.find_room("1", "R")->player_count(), 2u);
}

TEST_F(Service, ARoomCannotMakeTheLobbyListHeavy) {
    const SessionId a = connect("a");
    RoomOptions heavy;
    for (int i = 0; i < 8; ++i) {
        // Eight listed values of 200 characters make 1600 for one room's entry in the lobby list.
        // The request is refused as a whole and no room is created.
        heavy.properties.push_back({"p" + std::to_string(i), std::string(200, 'x')});
        heavy.lobby_properties.push_back("p" + std::to_string(i));
    }
    say(a, CreateRoom{"Heavy", heavy});
    EXPECT_EQ(last_failure(a), ErrorCode::TooLarge);
    EXPECT_EQ(service_.room_count(), 0u);
    // The same properties kept inside the room are fine; listing them later is not.
    RoomOptions inside = heavy;
    // The large values stay in the room but are no longer listed. MaxPingKey and Avtar have no
    // value yet, so a room may list a key before the property exists.
    inside.lobby_properties = {"currentRoomTime", "MaxPingKey", "Avtar"};
    inside.properties.push_back({"currentRoomTime", int32_t{2}});
    say(a, CreateRoom{"Light", inside});
    ASSERT_NE(service_.find_room("1", "Light"), nullptr);
    // MaxPingKey is one of the listed keys, so this value would go to the lobby. The size of the
    // list entry is checked on later changes too, not just at creation.
    say(a, SetRoomProperties{{{"MaxPingKey", std::string(250, 'y')}}});
    EXPECT_EQ(last_failure(a), ErrorCode::TooLarge);
}

TEST_F(Service, LobbyJoinsAreRationedAndChangesGoOutInRounds) {
    config_.lobby_join_burst = 2;
    config_.lobby_interval = 0.25;
    const SessionId watcher = connect("w");
    say(watcher, JoinLobby{});
    say(watcher, LeaveLobby{});
    say(watcher, JoinLobby{});
    say(watcher, LeaveLobby{});
    // The third join at the same moment, with an allowance of two. Leaving gives nothing back.
    say(watcher, JoinLobby{});
    EXPECT_EQ(last_failure(watcher), ErrorCode::RateLimited);
    EXPECT_EQ(out_.all<LobbyJoined>(watcher).size(), 2u);
    now_ += 2;  // the allowance refills
    say(watcher, JoinLobby{});
    EXPECT_EQ(out_.all<LobbyJoined>(watcher).size(), 3u);
    // Lets anything already pending go out, so the count on the next line is a clean starting
    // point.
    service_.end_pass(now_);
    const size_t lists_before = out_.all<RoomList>(watcher).size();
    // Five rooms appear over 0.2 s of passes: one round carries them all.
    for (int i = 0; i < 5; ++i) {
        const SessionId owner = connect("o" + std::to_string(i));
        say(owner, CreateRoom{"Room " + std::to_string(1000 + i), {}});
        now_ += 0.04;
        service_.end_pass(now_);
    }
    // The loop moved the clock by 5 * 0.04 = 0.2 s, short of the 0.25 s interval. This step makes
    // it 0.3 s, and the round becomes due.
    now_ += 0.1;
    service_.end_pass(now_);
    auto lists = out_.all<RoomList>(watcher);
    // Exactly one more list than before: the five passes in the loop sent none, and all five rooms
    // arrive together.
    ASSERT_EQ(lists.size(), lists_before + 1);
    EXPECT_EQ(lists.back().entries.size(), 5u);
}

TEST_F(Service, AConnectionThatNeverSaysHelloIsClosedAtItsDeadline) {
    config_.hello_timeout = 5;
    // Connected without a hello, under an id well away from those next_ gives out. The talker
    // connects at the same moment, so the same deadline would catch it if the hello did not lift
    // it.
    service_.on_connect(100, "127.0.0.9", now_);
    const SessionId talker = connect("t");
    // The time is passed in without moving now_, so both passes are measured from the moment of
    // connecting: 4.9 s is within the 5 s limit, 5.1 s is past it.
    service_.end_pass(now_ + 4.9);
    EXPECT_FALSE(out_.closed.count(100));
    service_.end_pass(now_ + 5.1);
    ASSERT_TRUE(out_.closed.count(100));
    EXPECT_EQ(out_.closed[100], ErrorCode::NotWelcomed);
    EXPECT_FALSE(out_.closed.count(talker)) << "a welcomed client has no deadline";
}

TEST_F(Service, TheTransportsVerdictsCloseWithTheirReason) {
    room_of_three();
    // The transport reports these two conditions by session alone, with no message to decode. An
    // oversized message counts as malformed.
    service_.on_oversized(b_);
    service_.on_backlogged(c_);
    EXPECT_EQ(out_.closed[b_], ErrorCode::Malformed);
    EXPECT_EQ(out_.closed[c_], ErrorCode::Backlogged);
    EXPECT_EQ(out_.all<PlayerLeft>(a_).size(), 2u);
    EXPECT_EQ(service_.find_room("1", "R")->player_count(), 1u);
}

}  // namespace

namespace {

// A dropped player's place: only its own secret takes it back, once, while it is kept.
TEST_F(Service, APlaceKeptForADroppedPlayerOpensOnlyToItsSecretOnce) {
    room_of_three();
    const auto secrets = out_.all<RejoinSecret>(b_);
    // The secret is handed out on entering the room, before any drop, because a lost connection
    // could no longer receive it.
    ASSERT_EQ(secrets.size(), 1u);
    const std::string secret = secrets[0].secret;
    EXPECT_EQ(secret.size(), 32u);
    EXPECT_NE(out_.all<RejoinSecret>(c_)[0].secret, secret) << "every place has its own";
    // The flag is true for a lost connection. The place is then kept: the others see actor 2 as
    // inactive, not as having left.
    service_.on_disconnect(b_, true, now_);
    auto seen = out_.all<PlayerActivity>(a_);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].actor, 2);
    EXPECT_FALSE(seen[0].active);
    EXPECT_TRUE(out_.all<PlayerLeft>(a_).empty());

    struct Try {
        const char* what;
        std::string room;
        int32_t actor;
        std::string secret;
    };
    // Each row fails for one reason. The second has the right secret for actor 3, but c_ is still
    // connected, so there is no kept place to take.
    const std::vector<Try> wrong = {
        {"another secret", "R", 2, std::string(32, '0')},
        {"c's place, which is not kept", "R", 3, out_.all<RejoinSecret>(c_)[0].secret},
        {"another actor", "R", 1, secret},
        {"another room", "S", 2, secret},
        {"no secret", "R", 2, ""},
    };
    for (const Try& t : wrong) {
        const SessionId thief = connect("thief");
        say(thief, Rejoin{t.room, t.actor, t.secret});
        // The same code for every wrong try, so the answer does not tell which part was wrong.
        EXPECT_EQ(last_failure(thief), ErrorCode::RoomNotFound) << t.what;
        EXPECT_TRUE(out_.all<RoomJoined>(thief).empty()) << t.what;
    }
    const SessionId back = connect("b");
    say(back, Rejoin{"R", 2, secret});
    auto joined = out_.all<RoomJoined>(back);
    ASSERT_EQ(joined.size(), 1u);
    // A new session takes over the old actor number, so whatever is tied to actor 2 still fits.
    EXPECT_EQ(joined[0].local_actor, 2);
    EXPECT_EQ(out_.all<PlayerActivity>(a_).back().active, true);
    // A secret opens its place once: the next one is new.
    ASSERT_EQ(out_.all<RejoinSecret>(back).size(), 1u);
    EXPECT_NE(out_.all<RejoinSecret>(back)[0].secret, secret);
    const SessionId again = connect("b");
    // The secret was right once but is spent, and the place is occupied again.
    say(again, Rejoin{"R", 2, secret});
    EXPECT_EQ(last_failure(again), ErrorCode::RoomNotFound);
}

// The grace runs on the server's clock: within it the place waits, past it the
// player leaves as a dropped one, its objects with it.
TEST_F(Service, AKeptPlaceIsGivenUpWhenItsGraceRunsOut) {
    config_.reconnect_grace = 15;
    room_of_three();
    say(b_, Instantiate{{2001, 1, "Kite", {}, {}, {}}});
    service_.on_disconnect(b_, true, now_);
    // 14.9 s after the drop is inside the 15 s grace, so the room has heard of no departure; at
    // 15.1 s the place is given up. The grace is acted on in end_pass, not by a timer of its own.
    service_.end_pass(now_ + 14.9);
    EXPECT_TRUE(out_.all<PlayerLeft>(a_).empty());
    service_.end_pass(now_ + 15.1);
    auto left = out_.all<PlayerLeft>(a_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].actor, 2);
    EXPECT_TRUE(left[0].dropped);
    EXPECT_EQ(out_.all<Destroyed>(a_).size(), 1u);
    // A goodbye is no drop: no place is kept.
    service_.on_disconnect(c_, false, now_ + 16);
    EXPECT_EQ(out_.all<PlayerLeft>(a_).size(), 2u);
    EXPECT_EQ(out_.all<PlayerActivity>(a_).size(), 1u);
}

}  // namespace
