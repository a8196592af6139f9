// Guessing a private room's code through the room service, on a simulated clock: the
// waits that survive reconnects, the server-wide allowance, and an hour of guessing
// from a hundred addresses.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "protocol/codec.h"
#include "server/guess_guard.h"
#include "server/room_service.h"

namespace {

using namespace eng::wire;
using srv::SessionId;

// Remembers only who got into a room and the last failure code of each session: an
// hour of guessing sends hundreds of thousands of answers.
struct Tally : srv::Outbox {
    std::unordered_set<SessionId> joined;
    std::unordered_map<SessionId, ErrorCode> failure;
    void send(std::span<const SessionId> to, uint8_t, const Bytes& bytes) override {
        if (bytes.empty()) return;
        if (bytes[0] == static_cast<uint8_t>(Op::RoomJoined)) {
            for (SessionId id : to) joined.insert(id);
        } else if (bytes[0] == static_cast<uint8_t>(Op::OpFailed)) {
            auto m = decode_server_message(bytes);
            if (m)
                if (auto* f = std::get_if<OpFailed>(&*m))
                    for (SessionId id : to) failure[id] = f->code;
        }
    }
    void close(SessionId, ErrorCode) override {}
};

class Guessing : public ::testing::Test {
  protected:
    Guessing() : log_(srv::LogLevel::Error) {}

    void start() { service_ = std::make_unique<srv::RoomService>(config_, out_, log_); }
    template <class M>
    void say(SessionId id, const M& m) {
        service_->on_receive(id, kReliableChannel, encode(m), now_);
    }
    SessionId connect(const std::string& address, const std::string& nick) {
        const SessionId id = next_++;
        service_->on_connect(id, address, now_);
        say(id, Hello{kProtocolVersion, "1", nick});
        return id;
    }
    // One attempt on a fresh connection, as a guesser that reconnects every time.
    ErrorCode try_code(const std::string& address, const std::string& nick, int code) {
        const SessionId id = connect(address, nick);
        say(id, JoinRoom{std::to_string(code)});
        const ErrorCode got = out_.joined.count(id) ? ErrorCode::None : out_.failure[id];
        service_->on_disconnect(id, false, now_);
        return got;
    }
    void private_room(int code) {
        const SessionId owner = connect("10.0.0.1", "owner");
        RoomOptions o;
        o.visible = false;
        o.max_players = 2;
        say(owner, CreateRoom{std::to_string(code), o});
        ASSERT_NE(service_->find_room("1", std::to_string(code)), nullptr);
    }

    srv::ServerConfig config_;
    Tally out_;
    srv::ServerLog log_;
    std::unique_ptr<srv::RoomService> service_;
    double now_ = 1;
    SessionId next_ = 1;
};

TEST_F(Guessing, WaitsGrowWithEveryFailureAndSurviveAReconnect) {
    config_.join_fail_burst = 3;
    config_.server_fail_burst = 1000;
    start();
    // Three free failures, each on a new connection.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(try_code("10.1.1.1", "g", 1000 + i), ErrorCode::RoomNotFound);
    // Then each failure makes the next try wait twice as long: 1 s, 2 s, 4 s.
    double wait = 1;
    for (int round = 0; round < 3; ++round) {
        now_ += wait * 0.9;
        EXPECT_EQ(try_code("10.1.1.1", "g", 2000 + round), ErrorCode::RateLimited)
            << "round " << round << ": a reconnect does not refresh the allowance";
        now_ += wait * 0.2;
        EXPECT_EQ(try_code("10.1.1.1", "g", 3000 + round), ErrorCode::RoomNotFound)
            << "round " << round;
        wait *= 2;
    }
    // The same name from elsewhere waits too; another name from another address does not.
    EXPECT_EQ(try_code("10.2.2.2", "g", 4000), ErrorCode::RateLimited);
    EXPECT_EQ(try_code("10.3.3.3", "h", 4001), ErrorCode::RoomNotFound);
}

TEST_F(Guessing, UnderGuessingAPrivateCodeAdmitsOnlyThoseWithoutFailures) {
    config_.server_fail_burst = 5;
    config_.server_fail_rate = 0.001;
    start();
    private_room(4321);
    // Five failures from five addresses use up what the server allows.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(try_code("10.9.0." + std::to_string(i), "g" + std::to_string(i), 1000 + i),
                  ErrorCode::RoomNotFound);
    // One of the guessers now hits the code: it reads like every miss.
    EXPECT_EQ(try_code("10.9.0.2", "g2", 4321), ErrorCode::RoomNotFound);
    // A friend who types it right the first time gets in.
    EXPECT_EQ(try_code("10.7.7.7", "friend", 4321), ErrorCode::None);
}

TEST_F(Guessing, AClosedOrFullPrivateRoomLooksAbsent) {
    start();
    private_room(4321);
    EXPECT_EQ(try_code("10.7.7.7", "friend", 4321), ErrorCode::None);
    // try_code left again; fill the room for good.
    const SessionId second = connect("10.7.7.8", "second");
    say(second, JoinRoom{"4321"});
    ASSERT_TRUE(out_.joined.count(second));
    EXPECT_EQ(try_code("10.7.7.9", "third", 4321), ErrorCode::RoomNotFound)
        << "full, but a stranger must not learn the code exists";
}

// A hundred addresses, each reconnecting under a new name for every try, guessing codes
// in order from 1000 as fast as the server answers, for an hour. The room sits at the
// guess number `position` of the attack: found only if the server told the truth that
// many times.
struct Placement {
    int position;
    bool found;
};

class GuessingAnHour : public Guessing, public ::testing::WithParamInterface<Placement> {};

TEST_P(GuessingAnHour, FromAHundredAddresses) {
    start();
    const int code = 1000 + GetParam().position;
    private_room(code);
    int next_code = 1000;
    int attempts = 0;
    bool found = false;
    for (double t = 0; t < 3600 && !found && next_code <= 9999; t += 1) {
        now_ = 1 + t;
        for (int a = 0; a < 100 && next_code <= 9999; ++a) {
            const std::string address =
                "127.0." + std::to_string(a / 250) + "." + std::to_string(a % 250 + 1);
            const std::string nick = "n" + std::to_string(attempts);
            const ErrorCode got = try_code(address, nick, next_code);
            ++attempts;
            if (got == ErrorCode::RateLimited) continue;  // this address must wait
            if (got == ErrorCode::None) found = true;
            ++next_code;
        }
    }
    EXPECT_EQ(found, GetParam().found) << "code " << code << ", " << attempts << " attempts, "
                                       << next_code - 1000 << " codes tried";
}

INSTANTIATE_TEST_SUITE_P(Placements, GuessingAnHour,
                         ::testing::Values(Placement{0, true},      // the first guess is a guess
                                           Placement{20, true},     // within the allowance
                                           Placement{400, false},   // past it
                                           Placement{4500, false},  // the average code
                                           Placement{8999, false}));

}  // namespace
