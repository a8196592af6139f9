// Network time estimation, reconnection waits and server addresses.
#include <gtest/gtest.h>

#include "platform/net/client_settings.h"
#include "platform/net/clock_sync.h"
#include "platform/net/local_address.h"
#include "platform/net/reconnect_backoff.h"

namespace {

// Checks the client's clock estimate, its waits between reconnection attempts, and how it reads
// and classifies server addresses. A clock sample holds the local send time, the server's time and
// the local receive time; its offset is the server time minus the midpoint of the two local times.
// The tests build their own objects and share no state.
TEST(NetClockSync, TrustsTheSampleWithTheShortestRoundTrip) {
    eng::ClockSync c;
    EXPECT_FALSE(c.has_estimate());
    // Server clock = local + 100. A slow answer that waited 40 ms on the way back:
    c.add_sample(1.000, 101.010, 1.050);
    EXPECT_NEAR(c.offset(), 100 - 0.015, 1e-9);
    // A quick one, answered symmetrically:
    c.add_sample(2.000, 102.001, 2.002);
    EXPECT_NEAR(c.offset(), 100.0, 1e-9);
    EXPECT_NEAR(c.round_trip(), 0.002, 1e-9);
    EXPECT_NEAR(c.server_time(5.0), 105.0, 1e-9);
    // A sample with a negative round trip is nonsense.
    c.add_sample(3.0, 0.0, 2.5);
    // Had it been taken, its midpoint of 2.75 would give an offset of -2.75.
    EXPECT_NEAR(c.offset(), 100.0, 1e-9);
}

TEST(NetClockSync, OldSamplesFallOutSoTheEstimateFollowsDrift) {
    eng::ClockSync c;
    c.add_sample(0.0, 50.0, 0.0);  // perfect, but old
    // These samples have a round trip of 0.01 and an offset of 50.5, so the first one, with a
    // round trip of zero, would win for as long as it stayed in the window.
    for (size_t i = 0; i < eng::ClockSync::kWindow; ++i)
        c.add_sample(1.0 + i, 51.0 + i + 0.5 + 0.005, 1.01 + i);
    EXPECT_NEAR(c.offset(), 50.5, 1e-9);
}

TEST(NetReconnectBackoff, WaitsDoubleUpToACapForAFewTries) {
    eng::ReconnectBackoff b(0.5, 4, 5);
    // The fifth wait would be 8 but is held at the cap of 4.
    const double expect[] = {0.5, 1, 2, 4, 4};
    for (double e : expect) EXPECT_DOUBLE_EQ(b.next(), e);
    EXPECT_LT(b.next(), 0) << "then it gives up";
    b.reset();
    EXPECT_DOUBLE_EQ(b.next(), 0.5);
}

TEST(NetServerAddress, ReadsHostAndPortForms) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"192.168.1.20:7777", true, "192.168.1.20", 7777},
        {"rooftop.lan:9000", true, "rooftop.lan", 9000},
        {"10.0.0.5", true, "10.0.0.5", 7777},
        {":7800", true, "127.0.0.1", 7800},
        {"host:0", false, "127.0.0.1", 7777},
        {"host:70000", false, "127.0.0.1", 7777},
        {"host:12ab", false, "127.0.0.1", 7777},
        {"", false, "127.0.0.1", 7777},
    };
    for (const Case& c : cases) {
        // Host and port start at the defaults: a part missing from the text keeps its default, and
        // a refused text must change neither, even when only its port is wrong.
        std::string host = "127.0.0.1";
        uint16_t port = 7777;
        EXPECT_EQ(eng::parse_server_address(c.text, &host, &port), c.ok) << c.text;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(NetLocalAddress, OnlyThisMachinesAddressesMayGetAnEmbeddedServer) {
    // Numeric addresses only: nothing here asks a name server.
    EXPECT_TRUE(eng::is_local_address("127.0.0.1"));
    EXPECT_TRUE(eng::is_local_address("127.3.2.1")) << "all of 127/8 is loopback";
    // The name is accepted as well as the numbers.
    EXPECT_TRUE(eng::is_local_address("localhost"));
    EXPECT_FALSE(eng::is_local_address("203.0.113.7")) << "a documentation address, nobody's";
}

}  // namespace
