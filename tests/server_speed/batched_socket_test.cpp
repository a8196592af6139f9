// The server's batched socket layer: what ENet writes in one pass leaves as one
// datagram per client, acknowledgements wait for company, reads come a datagram at
// a time with their arrival stamp, and other sockets are left to ENet.
#include "server/speed/batched_socket.h"

#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using namespace srv;
using Bytes = std::vector<uint8_t>;

// ENet 1.3 datagrams to peer slot 5: a header (the first byte's top bit flags a sent
// time), then commands.
const Bytes kHeader = {0x00, 0x05};
const Bytes kTimedHeader = {0x80, 0x05, 0x12, 0x34};
Bytes ack(uint8_t seq) {
    return {0x01, 0x00, 0x00, seq, 0x00, seq, 0x00, 0x07};
}
// A reliable send (command 6 with the acknowledge flag) of a three-byte payload.
Bytes reliable(uint8_t seq) {
    return {0x86, 0x00, 0x00, seq, 0x00, 0x03, 'k', 'i', 't'};
}
// An unreliable send (command 7) of a two-byte payload; needs no sent time.
Bytes unreliable(uint8_t seq) {
    return {0x07, 0x01, 0x00, 0x00, 0x00, seq, 0x00, 0x02, 'p', 'o'};
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

int udp_socket(uint16_t* port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    timeval tv{0, 200000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// A server socket taken over by the batch layer, and two clients to write to.
class BatchedSocketTest : public ::testing::Test {
  protected:
    void open(int ack_delay_us) {
        server_ = udp_socket(&server_port_);
        a_ = udp_socket(&a_port_);
        b_ = udp_socket(&b_port_);
        batch_ = BatchedSocket::attach(server_, ack_delay_us);
        ASSERT_NE(batch_, nullptr);
    }
    void TearDown() override {
        BatchedSocket::detach(batch_);
        for (int fd : {server_, a_, b_})
            if (fd >= 0) close(fd);
    }
    // Writes through ENet's socket call, as ENet does (one piece per part).
    int write(uint16_t to_port, std::initializer_list<Bytes> parts) {
        ENetAddress to{htonl(INADDR_LOOPBACK), to_port};
        std::vector<ENetBuffer> buffers;
        for (const Bytes& p : parts) buffers.push_back({const_cast<uint8_t*>(p.data()), p.size()});
        return enet_socket_send(server_, &to, buffers.data(), buffers.size());
    }
    // Every datagram waiting at `fd` (empty list after the read times out).
    static std::vector<Bytes> read_all(int fd) {
        std::vector<Bytes> got;
        uint8_t buf[8192];
        for (;;) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n < 0) break;
            got.emplace_back(buf, buf + n);
        }
        return got;
    }

    int server_ = -1, a_ = -1, b_ = -1;
    uint16_t server_port_ = 0, a_port_ = 0, b_port_ = 0;
    BatchedSocket* batch_ = nullptr;
};

struct MergeCase {
    const char* what;
    std::vector<Bytes> writes;  // datagrams ENet writes to client A in one pass
    Bytes expected;             // the one datagram A receives
};

TEST_F(BatchedSocketTest, APassesWritesToOneClientLeaveAsOneDatagram) {
    const std::vector<MergeCase> cases = {
        {"acknowledgements gather",
         {cat({kHeader, ack(1)}), cat({kHeader, ack(2)})},
         cat({kHeader, ack(1), ack(2)})},
        {"acknowledgements ride in the data that follows, under its sent time",
         {cat({kHeader, ack(1)}), cat({kTimedHeader, reliable(9)})},
         cat({kTimedHeader, ack(1), reliable(9)})},
        {"a later reliable send brings its sent time into an untimed datagram",
         {cat({kHeader, unreliable(3)}), cat({kTimedHeader, reliable(4)})},
         cat({kTimedHeader, unreliable(3), reliable(4)})},
        {"two timed datagrams keep the first sent time",
         {cat({kTimedHeader, reliable(4)}), cat({{0x80, 0x05, 0x12, 0x35}, reliable(5)})},
         cat({kTimedHeader, reliable(4), reliable(5)})},
    };
    open(0);
    for (const MergeCase& c : cases) {
        for (const Bytes& w : c.writes) EXPECT_EQ(write(a_port_, {w}), static_cast<int>(w.size()));
        batch_->flush();
        const auto got = read_all(a_);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0], c.expected) << c.what;
    }
}

TEST_F(BatchedSocketTest, ClientsAndOversizedMergesKeepTheirOwnDatagrams) {
    open(0);
    // ENet may hand a datagram over in pieces.
    write(a_port_, {kTimedHeader, reliable(1)});
    write(b_port_, {kTimedHeader, reliable(2)});
    // Another peer slot at A's address (a reconnect) is not merged either.
    write(a_port_, {{0x00, 0x06}, ack(3)});
    Bytes big = kTimedHeader;
    big.resize(1395, 0);  // the bytes after the header do not matter here
    write(b_port_, {big});
    batch_->flush();
    const auto at_a = read_all(a_);
    const auto at_b = read_all(b_);
    ASSERT_EQ(at_a.size(), 2u);
    EXPECT_EQ(at_a[0], cat({kTimedHeader, reliable(1)}));
    EXPECT_EQ(at_a[1], cat({{0x00, 0x06}, ack(3)}));
    ASSERT_EQ(at_b.size(), 2u) << "one datagram would pass the MTU";
    EXPECT_EQ(at_b[1], big);
}

TEST_F(BatchedSocketTest, AnAcknowledgementWaitsForCompanyThenGoesAlone) {
    open(30000);
    write(a_port_, {cat({kHeader, ack(1)})});
    batch_->flush();
    const int64_t due = batch_->next_due_us();
    EXPECT_GT(due, 0);
    EXPECT_LE(due, 30000);
    EXPECT_TRUE(read_all(a_).empty()) << "held for other traffic to A";
    // Traffic to A comes along: the held acknowledgement rides in it.
    write(a_port_, {cat({kTimedHeader, reliable(2)})});
    batch_->flush();
    auto got = read_all(a_);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], cat({kTimedHeader, ack(1), reliable(2)}));
    EXPECT_EQ(batch_->next_due_us(), -1);
    // Nothing comes along: it goes when due.
    write(a_port_, {cat({kHeader, ack(3)})});
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
    batch_->flush();
    got = read_all(a_);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], cat({kHeader, ack(3)}));
}

TEST_F(BatchedSocketTest, ReadsComeOneAtATimeWithSenderAndArrivalStamp) {
    open(0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(server_port_);
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    const Bytes one = cat({kHeader, ack(1)}), two = cat({kTimedHeader, reliable(2)});
    sendto(a_, one.data(), one.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    sendto(b_, two.data(), two.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

    enet_uint32 ready = ENET_SOCKET_WAIT_RECEIVE;
    ASSERT_EQ(enet_socket_wait(server_, &ready, 100), 0);
    EXPECT_EQ(ready, static_cast<enet_uint32>(ENET_SOCKET_WAIT_RECEIVE));
    uint8_t buf[4096];
    ENetBuffer b{buf, sizeof buf};
    ENetAddress from{};
    ASSERT_EQ(enet_socket_receive(server_, &from, &b, 1), static_cast<int>(one.size()));
    EXPECT_EQ(Bytes(buf, buf + one.size()), one);
    EXPECT_EQ(from.port, a_port_);
    // The second is already out of the kernel: the wait must not sleep on it.
    EXPECT_TRUE(batch_->has_pending());
    ready = ENET_SOCKET_WAIT_RECEIVE;
    ASSERT_EQ(enet_socket_wait(server_, &ready, 1000), 0);
    EXPECT_EQ(ready, static_cast<enet_uint32>(ENET_SOCKET_WAIT_RECEIVE));
    ASSERT_EQ(enet_socket_receive(server_, &from, &b, 1), static_cast<int>(two.size()));
    EXPECT_EQ(from.port, b_port_);
    EXPECT_EQ(enet_socket_receive(server_, &from, &b, 1), 0) << "nothing more";

    const int64_t landed = batch_->arrival_ns(htonl(INADDR_LOOPBACK), a_port_);
    const int64_t since = static_cast<int64_t>(before.tv_sec) * 1000000000 + before.tv_nsec;
    EXPECT_GE(landed, since - 1000000);
    EXPECT_LT(landed, since + 1000000000);
    batch_->clear_arrivals();
    EXPECT_EQ(batch_->arrival_ns(htonl(INADDR_LOOPBACK), a_port_), 0);
}

TEST_F(BatchedSocketTest, OtherSocketsAreLeftToENet) {
    open(30000);
    // A's socket is not taken over: its writes go out at once, unmerged.
    ENetAddress to{htonl(INADDR_LOOPBACK), b_port_};
    const Bytes one = cat({kHeader, ack(1)});
    ENetBuffer buf{const_cast<uint8_t*>(one.data()), one.size()};
    EXPECT_EQ(enet_socket_send(a_, &to, &buf, 1), static_cast<int>(one.size()));
    EXPECT_EQ(enet_socket_send(a_, &to, &buf, 1), static_cast<int>(one.size()));
    const auto got = read_all(b_);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], one);
}

}  // namespace
