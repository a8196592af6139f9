// Hand-over between the loops of one server, without sockets: a lobby loop and two
// worker loops share one in-memory room directory, each with an outbox that records
// what it answers; a client "moves" by opening a session on the loop its Handover
// names and presenting the ticket there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/codec.h"
#include "recorded_outbox.h"
#include "server/local_room_directory.h"
#include "server/room_service.h"

namespace {

using namespace eng::wire;
using srv::SessionId;
using srvtest::Recorded;

// Ports serve here only as names for the loops, since no socket is opened: the lobby is 7000 and
// the workers are 7001 and 7002. loop_on() turns such a number back into its loop.
constexpr uint16_t kLobbyPort = 7000;

// One loop of the server with everything it has answered. The outbox is declared before the
// service that writes to it, so it is destroyed after it.
struct Loop {
    uint16_t port = 0;
    Recorded out;
    std::unique_ptr<srv::RoomService> service;
    // Session ids are counted per loop, so the first client of each loop has id 1.
    SessionId next = 1;
};

// Where a client is: a loop and its session there.
struct At {
    // An id means nothing without its loop, because two loops can both have a session 1.
    Loop* loop = nullptr;
    SessionId id = 0;
};

// The fixture delivers each message by a direct call, so the answers are in the outbox as soon as
// say() returns. Time moves only when end_passes() is called. The loops know of each other's rooms
// through the one store that their directories share.
class Handovers : public ::testing::Test {
  protected:
    Handovers() : log_(srv::LogLevel::Error), store_(srv::LocalRoomDirectory::make_store()) {
        // Set before the services are built from this configuration. The tests count on a list
        // change being sent at the very next pass.
        config_.lobby_interval = 0;
        lobby_.port = kLobbyPort;
        // The two flags are reversed between the roles: this loop keeps the lobby and runs no
        // rooms, while the workers run rooms and keep no lobby. A worker's role also carries the
        // lobby's address, which is where it sends a client that asks for JoinLobby.
        make(lobby_, {"s/lobby", true, false, {}});
        for (int i = 0; i < 2; ++i) {
            // The first worker is "s/1" on port 7001, the second "s/2" on port 7002.
            workers_[i].port = static_cast<uint16_t>(kLobbyPort + 1 + i);
            make(workers_[i], {"s/" + std::to_string(i + 1), false, true,
                               srv::RoomHost{"s/lobby", "", kLobbyPort}});
            // make() passes no port to the service, so this call is how a worker learns the number
            // that a Handover to it must name.
            workers_[i].service->listening(workers_[i].port);
        }
    }
    // Each service owns a directory object of its own, but all of them are built on the same
    // store. With separate stores the lobby could not find a room that lives on a worker.
    void make(Loop& loop, srv::LoopRole role) {
        loop.service = std::make_unique<srv::RoomService>(
            config_, loop.out, log_, std::make_unique<srv::LocalRoomDirectory>(store_),
            std::move(role));
    }

    // Encodes the message as a client would and hands the bytes to the loop. The function has to
    // return void for ASSERT_FALSE to compile, and a failure there leaves only this function, not
    // the test that called it.
    template <class M>
    void say(At at, const M& m) {
        const Bytes b = encode(m);
        ASSERT_FALSE(b.empty());
        at.loop->service->on_receive(at.id, kReliableChannel, b, now_);
    }
    // Opens a session and says hello on it. The position is returned whatever the loop answered,
    // so a test that needs more than an open session has to look in the outbox.
    At hello(Loop& loop, const std::string& nick, const std::string& version = "1") {
        const At at{&loop, loop.next++};
        loop.service->on_connect(at.id, "127.0.0.1", now_);
        say(at, Hello{kProtocolVersion, version, nick});
        return at;
    }
    // Every loop ends a pass (the lobby sends its list changes).
    void end_passes() {
        now_ += 0.5;
        // The lobby ends its pass before the workers, so a check made after one call sees only
        // what the workers had put into the store while they handled messages.
        lobby_.service->end_pass(now_);
        for (Loop& w : workers_) w.service->end_pass(now_);
    }
    // Gives null for a port that belongs to none of the three loops, which follow() reports as a
    // failure.
    Loop* loop_on(uint16_t port) {
        if (port == kLobbyPort) return &lobby_;
        for (Loop& w : workers_)
            if (w.port == port) return &w;
        return nullptr;
    }
    // The outbox keeps every answer, so the last Handover is the one that counts; nothing comes
    // back if the session never got one.
    std::optional<Handover> handover_to(At at) {
        auto h = at.loop->out.all<Handover>(at.id);
        if (h.empty()) return std::nullopt;
        return h.back();
    }
    // Does what the client does with the last Handover it got: a new session where it
    // points, the same hello, the ticket.
    At follow(At from, const std::string& nick) {
        // This function returns a value, so it can't use ASSERT. On a failure it reports and
        // returns the old position, and the test's own checks then run against that. The nickname
        // must be the one the request was made under, because a ticket claimed under another name
        // is refused.
        std::optional<Handover> h = handover_to(from);
        EXPECT_TRUE(h) << "no hand-over";
        if (!h) return from;
        Loop* target = loop_on(h->port);
        EXPECT_TRUE(target) << "a hand-over to port " << h->port;
        if (!target) return from;
        EXPECT_TRUE(h->host.empty()) << "no public host set: the client's own address";
        const At there = hello(*target, nick);
        say(there, ClaimTicket{h->ticket});
        return there;
    }
    // A client that asks the lobby for `request` and follows it to the worker.
    template <class M>
    At through_lobby(const std::string& nick, const M& request) {
        // If the lobby refuses the request there is no Handover and follow() fails the test, so
        // cases that expect a refusal use hello() and say() themselves.
        const At at = hello(lobby_, nick);
        say(at, request);
        return follow(at, nick);
    }
    // Gives the code of the latest failure, or None if the session never had one.
    static ErrorCode last_failure(At at) {
        auto f = at.loop->out.all<OpFailed>(at.id);
        return f.empty() ? ErrorCode::None : f.back().code;
    }
    // Tells whether the session was ever let into a room. Leaving does not undo it, since the
    // outbox keeps the old answer.
    static bool joined(At at) { return !at.loop->out.all<RoomJoined>(at.id).empty(); }

    // These three are declared before the loops, so they are destroyed after the services that
    // were built with them.
    srv::ServerConfig config_;
    srv::ServerLog log_;
    std::shared_ptr<srv::LocalRoomDirectory::Store> store_;
    Loop lobby_;
    Loop workers_[2];
    double now_ = 1;
};

TEST_F(Handovers, ARoomCreatedThroughTheLobbyLivesOnAWorkerAndOthersReachIt) {
    const At lobby_a = hello(lobby_, "a");
    say(lobby_a, CreateRoom{"Rooftop", {}});
    std::optional<Handover> h = handover_to(lobby_a);
    ASSERT_TRUE(h);
    // A ticket is 32 lowercase hexadecimal digits; npos means that no other character was found.
    EXPECT_EQ(h->ticket.size(), 32u);
    EXPECT_EQ(h->ticket.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(lobby_.service->room_count(), 0u) << "the lobby loop runs no rooms";
    EXPECT_TRUE(lobby_a.loop->out.all<RoomJoined>(lobby_a.id).empty());

    const At a = follow(lobby_a, "a");
    ASSERT_NE(a.loop, &lobby_);
    ASSERT_TRUE(joined(a));
    EXPECT_TRUE(a.loop->out.all<RoomJoined>(a.id)[0].created);
    EXPECT_EQ(a.loop->out.all<RoomJoined>(a.id)[0].room.name, "Rooftop");
    // A room is looked up by game version and name. The "1" is the version that hello() sends by
    // default.
    EXPECT_NE(a.loop->service->find_room("1", "Rooftop"), nullptr);

    // Joining by random and by name both land in the same room on the same worker.
    const At b = through_lobby("b", JoinRandomRoom{});
    const At c = through_lobby("c", JoinRoom{"Rooftop"});
    ASSERT_EQ(b.loop, a.loop);
    ASSERT_EQ(c.loop, a.loop);
    ASSERT_TRUE(joined(b));
    ASSERT_TRUE(joined(c));
    // Actor numbers run on across both ways of joining: a is 1, b is 2 and c is 3. The creator has
    // therefore heard of two arrivals.
    EXPECT_EQ(a.loop->out.all<RoomJoined>(c.id)[0].local_actor, 3);
    EXPECT_EQ(a.loop->out.all<PlayerJoined>(a.id).size(), 2u);
    // And they play together there.
    say(b, Rpc{7, "Tug", Target::Others, {int32_t{1}}});
    // Target::Others leaves out the sender, so of the three players a and c get the call once
    // each, marked as coming from actor 2.
    ASSERT_EQ(a.loop->out.all<RpcEvent>(a.id).size(), 1u);
    EXPECT_EQ(a.loop->out.all<RpcEvent>(a.id)[0].sender, 2);
    EXPECT_EQ(a.loop->out.all<RpcEvent>(c.id).size(), 1u);
}

// The counts go from 0/0 to 1/0 with "One" and to 1/1 with "Two". The third room makes it 2/1 on
// one side and the fourth evens it out at 2/2. Each room must be claimed before the next is asked
// for, which through_lobby() does.
TEST_F(Handovers, NewRoomsGoToTheWorkerWithFewestRooms) {
    const At a = through_lobby("a", CreateRoom{"One", {}});
    const At b = through_lobby("b", CreateRoom{"Two", {}});
    const At c = through_lobby("c", CreateRoom{"", {}});
    ASSERT_TRUE(joined(a) && joined(b) && joined(c));
    EXPECT_NE(a.loop, b.loop) << "both rooms on one worker while the other had none";
    // Unnamed rooms are named where they live, and names stay apart across workers.
    const At d = through_lobby("d", CreateRoom{"", {}});
    ASSERT_TRUE(joined(d));
    EXPECT_NE(c.loop->out.all<RoomJoined>(c.id)[0].room.name,
              d.loop->out.all<RoomJoined>(d.id)[0].room.name);
    EXPECT_EQ(workers_[0].service->room_count(), 2u);
    EXPECT_EQ(workers_[1].service->room_count(), 2u);
}

TEST_F(Handovers, TheLoopTheClientIsOnAnswersWhatItCanTell) {
    // Despite its name this room has places left. It is here for the taken-name case; the room
    // that is full is "Tiny", where the creator uses up the only place.
    const At owner = through_lobby("owner", CreateRoom{"Full", RoomOptions{}});
    ASSERT_TRUE(joined(owner));
    RoomOptions tiny;
    tiny.max_players = 1;
    ASSERT_TRUE(joined(through_lobby("solo", CreateRoom{"Tiny", tiny})));
    struct Case {
        const char* what;
        std::function<void(At)> ask;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"a name no loop has", [&](At at) { say(at, JoinRoom{"Nowhere"}); },
         ErrorCode::RoomNotFound},
        {"a full room on a worker", [&](At at) { say(at, JoinRoom{"Tiny"}); }, ErrorCode::RoomFull},
        {"a taken name",
         [&](At at) {
             say(at, CreateRoom{"Full", {}});
         },
         ErrorCode::NameTaken},
        {"nothing to match",
         [&](At at) {
             // Neither room was created with a "mode" property, so the filter matches nothing.
             say(at, JoinRandomRoom{{{"mode", std::string("patch")}}});
         },
         ErrorCode::NoMatchFound},
    };
    for (const Case& c : cases) {
        // Every case gets a session of its own, so last_failure() and handover_to() can't pick up
        // the answer to an earlier case.
        const At at = hello(lobby_, "asker");
        c.ask(at);
        EXPECT_EQ(last_failure(at), c.expected) << c.what;
        EXPECT_FALSE(handover_to(at)) << c.what << ": nothing to hand over for";
    }
}

TEST_F(Handovers, AClaimedJoinIsCheckedAgainWhereTheRoomLives) {
    RoomOptions two;
    // The owner takes one of the two places, which leaves exactly one for x and y.
    two.max_players = 2;
    ASSERT_TRUE(joined(through_lobby("owner", CreateRoom{"Pair", two})));
    // Two clients get tickets for the last place; the second to arrive finds it taken.
    const At x = hello(lobby_, "x");
    const At y = hello(lobby_, "y");
    // A ticket does not hold a place. Both requests are made while the room stands at 1 of 2, so
    // both get a ticket; x then makes it 2 of 2, and y is refused on arrival.
    say(x, JoinRoom{"Pair"});
    say(y, JoinRoom{"Pair"});
    const At x_there = follow(x, "x");
    const At y_there = follow(y, "y");
    EXPECT_TRUE(joined(x_there));
    EXPECT_FALSE(joined(y_there));
    EXPECT_EQ(last_failure(y_there), ErrorCode::RoomFull);
    EXPECT_EQ(y_there.loop->out.all<OpFailed>(y_there.id).back().request,
              static_cast<uint8_t>(Op::JoinRoom))
        << "the failure answers the request, not the claim";
}

TEST_F(Handovers, TicketsThatAreForgedSpentForAnotherLoopOrAnotherClientAreRefused) {
    ASSERT_TRUE(joined(through_lobby("owner", CreateRoom{"Rooftop", {}})));
    const At lobby_a = hello(lobby_, "a");
    say(lobby_a, JoinRoom{"Rooftop"});
    const std::optional<Handover> h = handover_to(lobby_a);
    ASSERT_TRUE(h);
    Loop* target = loop_on(h->port);
    ASSERT_TRUE(target);
    // The worker that the ticket was not issued for.
    Loop* other = target == &workers_[0] ? &workers_[1] : &workers_[0];

    // Presented where it is not meant for, it is refused, and spent with it.
    const At wrong_loop = hello(*other, "a");
    say(wrong_loop, ClaimTicket{h->ticket});
    EXPECT_EQ(last_failure(wrong_loop), ErrorCode::BadTicket) << "another worker's ticket";
    // Now the loop and the nickname are both right, so the earlier attempt is the only reason left
    // for a refusal.
    const At late = hello(*target, "a");
    say(late, ClaimTicket{h->ticket});
    EXPECT_EQ(last_failure(late), ErrorCode::BadTicket) << "a ticket tried elsewhere";

    struct Case {
        const char* what;
        std::string nickname;
        // If set, the first claim must succeed and a second session with the same name must fail.
        // If not, the single claim is already the wrong one.
        bool use_twice;
    };
    const Case cases[] = {
        {"a reused ticket", "b", true},
        {"another client's ticket", "someone else", false},
    };
    for (const Case& c : cases) {
        // The ticket is always issued to "b", so the first case claims it under the right name and
        // the second under a wrong one.
        const At asker = hello(lobby_, "b");
        say(asker, JoinRoom{"Rooftop"});
        const std::optional<Handover> t = handover_to(asker);
        ASSERT_TRUE(t) << c.what;
        Loop& there = *loop_on(t->port);
        const At first = hello(there, c.nickname);
        say(first, ClaimTicket{t->ticket});
        if (c.use_twice) {
            ASSERT_TRUE(joined(first)) << c.what;
            const At again = hello(there, c.nickname);
            say(again, ClaimTicket{t->ticket});
            EXPECT_EQ(last_failure(again), ErrorCode::BadTicket) << c.what;
            EXPECT_FALSE(joined(again)) << c.what;
        } else {
            EXPECT_EQ(last_failure(first), ErrorCode::BadTicket) << c.what;
            EXPECT_FALSE(joined(first)) << c.what;
        }
    }
    // This ticket has the right length and digits, so it is refused for being unknown and not for
    // its shape.
    const At forger = hello(*target, "a");
    say(forger, ClaimTicket{"0123456789abcdef0123456789abcdef"});
    EXPECT_EQ(last_failure(forger), ErrorCode::BadTicket) << "a forged ticket";
    // A bad ticket costs the request, not the connection.
    EXPECT_FALSE(target->out.closed.count(forger.id));
    // The room lives on this worker, so the session can join it by name with no ticket at all.
    say(forger, JoinRoom{"Rooftop"});
    EXPECT_TRUE(joined(forger));
}

TEST_F(Handovers, TheSingleLoopIssuesNoTicketsAndTakesNone) {
    Recorded out;
    // Built without a directory and a role, the service is lobby and room loop in one, so a client
    // stays on the same session from the lobby into a room.
    srv::RoomService single(config_, out, log_);
    single.on_connect(1, "127.0.0.1", now_);
    single.on_receive(1, kReliableChannel, encode(Hello{kProtocolVersion, "1", "a"}), now_);
    single.on_receive(1, kReliableChannel, encode(CreateRoom{"Rooftop", {}}), now_);
    single.on_connect(2, "127.0.0.1", now_);
    single.on_receive(2, kReliableChannel, encode(Hello{kProtocolVersion, "1", "b"}), now_);
    single.on_receive(2, kReliableChannel, encode(JoinLobby{}), now_);
    single.on_receive(2, kReliableChannel, encode(JoinRandomRoom{}), now_);
    EXPECT_EQ(out.all<RoomJoined>(1).size(), 1u);
    EXPECT_EQ(out.all<RoomJoined>(2).size(), 1u);
    EXPECT_TRUE(out.all<Handover>(1).empty());
    EXPECT_TRUE(out.all<Handover>(2).empty());
    single.on_connect(3, "127.0.0.1", now_);
    single.on_receive(3, kReliableChannel, encode(Hello{kProtocolVersion, "1", "c"}), now_);
    single.on_receive(3, kReliableChannel, encode(ClaimTicket{"0123456789abcdef0123456789abcdef"}),
                      now_);
    // A claim is still answered, with the same BadTicket that a worker gives.
    ASSERT_EQ(out.all<OpFailed>(3).size(), 1u);
    EXPECT_EQ(out.all<OpFailed>(3)[0].code, ErrorCode::BadTicket);
}

TEST_F(Handovers, JoinLobbyAtAWorkerGoesBackToTheLobbyWhichListsTheWorkersRooms) {
    const At a = through_lobby("a", CreateRoom{"Rooftop", {}});
    ASSERT_TRUE(joined(a));
    // Player a was alone in the room, so leaving closes it, but the session on the worker stays
    // open and can ask for the lobby.
    say(a, LeaveRoom{});
    // The room emptied and closed; a second one keeps a player.
    const At b = through_lobby("b", CreateRoom{"Kept", {}});
    ASSERT_TRUE(joined(b));
    say(a, JoinLobby{});
    std::optional<Handover> h = handover_to(a);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->port, kLobbyPort);
    // The worker answers with the hand-over alone; LobbyJoined comes from the lobby once the
    // ticket is claimed there.
    EXPECT_TRUE(a.loop->out.all<LobbyJoined>(a.id).empty());
    const At back = follow(a, "a");
    ASSERT_EQ(back.loop, &lobby_);
    ASSERT_EQ(lobby_.out.all<LobbyJoined>(back.id).size(), 1u);
    auto lists = lobby_.out.all<RoomList>(back.id);
    ASSERT_EQ(lists.size(), 1u);
    // A single entry shows both that the closed "Rooftop" is gone and that a room on a worker is
    // listed.
    ASSERT_EQ(lists[0].entries.size(), 1u);
    EXPECT_EQ(lists[0].entries[0].name, "Kept");
    EXPECT_EQ(lists[0].entries[0].player_count, 1);
}

TEST_F(Handovers, TheLobbyFollowsRoomsOnWorkersAsTheyChange) {
    const At watcher = hello(lobby_, "watcher");
    say(watcher, JoinLobby{});
    // Joins all the lists sent so far into one sequence, oldest first, so back() is the latest
    // change and the size grows only when something was sent.
    auto entries = [&] {
        std::vector<RoomListEntry> all;
        for (const RoomList& l : lobby_.out.all<RoomList>(watcher.id))
            for (const RoomListEntry& e : l.entries) all.push_back(e);
        return all;
    };
    RoomOptions two;
    // With two places the room goes from 1 of 2 (listed) to 2 of 2 (removed), back to 1 of 2
    // (listed again) and then to empty (removed). Each step needs end_passes() before the watcher
    // hears of it.
    two.max_players = 2;
    const At a = through_lobby("a", CreateRoom{"Rooftop", two});
    end_passes();
    ASSERT_FALSE(entries().empty());
    EXPECT_EQ(entries().back().name, "Rooftop");
    EXPECT_FALSE(entries().back().removed);
    EXPECT_EQ(entries().back().player_count, 1);
    // Filling it takes it off the list; emptying it too, for good.
    const At b = through_lobby("b", JoinRoom{"Rooftop"});
    ASSERT_TRUE(joined(b));
    end_passes();
    EXPECT_TRUE(entries().back().removed);
    say(b, LeaveRoom{});
    end_passes();
    EXPECT_FALSE(entries().back().removed);
    EXPECT_EQ(entries().back().player_count, 1);
    const size_t seen = entries().size();
    end_passes();
    EXPECT_EQ(entries().size(), seen) << "nothing changed, nothing sent";
    say(a, LeaveRoom{});
    end_passes();
    EXPECT_TRUE(entries().back().removed);
    EXPECT_EQ(entries().back().name, "Rooftop");
}

TEST_F(Handovers, AStoppedWorkerTakesItsRoomsAndItsPlaceInThePickWithIt) {
    const At a = through_lobby("a", CreateRoom{"Rooftop", {}});
    ASSERT_TRUE(joined(a));
    Loop* gone = a.loop;
    // The service object stays alive after this, so it is the shutdown itself that must take its
    // rooms and its place out of the shared store.
    gone->service->shutdown();
    const At asker = hello(lobby_, "asker");
    say(asker, JoinRoom{"Rooftop"});
    EXPECT_EQ(last_failure(asker), ErrorCode::RoomNotFound);
    // One request could miss the stopped worker by chance, so three are made. The tickets are
    // never claimed; only the port that each one names matters.
    for (int i = 0; i < 3; ++i) {
        const At c = hello(lobby_, "c" + std::to_string(i));
        say(c, CreateRoom{"", {}});
        const std::optional<Handover> h = handover_to(c);
        ASSERT_TRUE(h);
        EXPECT_NE(loop_on(h->port), gone);
    }
}

}  // namespace
