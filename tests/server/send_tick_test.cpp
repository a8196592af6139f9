// The client's send tick: what the game queues between two ticks leaves together.
#include "loopback_fixture.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;

class SendTick : public Loopback {
  protected:
    void SetUp() override {
        Loopback::SetUp();
        // A slow tick on the sender (yet well inside the half second the test server
        // waits for an acknowledgement), so a handful of frames surely fall between two; the
        // receiver looks at its socket every frame, so separate datagrams would show as separate
        // arrivals.
        eng::ClientSettings slow = settings();
        slow.send_rate = 5;
        slow.ping_interval = 1000;
        a_ = &add_client("a", slow);
        create(*a_, "TickRoom");
        eng::ClientSettings eager = settings();
        eager.send_rate = 0;
        b_ = &add_client("b", eager);
        join(*b_, "TickRoom");
        ASSERT_TRUE(all_see({a_, b_}, 2));
        view_.view_id = 7;
    }
    // Services the clients until `a`'s queue has just gone out on a tick.
    void wait_for_tick() {
        (*a_)->rpc(view_, "Warm", RpcTarget::Others, {});
        ASSERT_TRUE(pump_until([&] { return (*a_)->queued_messages() == 0; }, 10));
        ASSERT_TRUE(pump_until([&] { return b_->world->count_calls("Warm") == 1; }));
    }
    Peer* a_ = nullptr;
    Peer* b_ = nullptr;
    eng::NetworkView view_;
};

TEST_F(SendTick, ATicksCallsAndPosesWaitForItAndArriveTogether) {
    wait_for_tick();
    Peer& a = *a_;
    Peer& b = *b_;
    const uint32_t sent_before = a->datagrams_sent();
    // Five frames, each with a call and a pose, well inside one 200 ms tick.
    for (int i = 0; i < 5; ++i) {
        a->rpc(view_, "Step", RpcTarget::Others, {RpcArg::of(i)});
        a->service();
        a->flush();
        b->service();
    }
    EXPECT_EQ(a->queued_messages(), 5u);
    EXPECT_EQ(b.world->count_calls("Step"), 0);
    // When they go, they go in one datagram (a clock ping may add its own) and arrive
    // in one of the receiver's frames, in order.
    size_t seen_at_once = 0;
    ASSERT_TRUE(pump_until(
        [&] {
            const int n = b.world->count_calls("Step");
            if (n > 0 && seen_at_once == 0) seen_at_once = static_cast<size_t>(n);
            return n == 5;
        },
        10));
    EXPECT_EQ(seen_at_once, 5u);
    EXPECT_LE(a->datagrams_sent() - sent_before, 2u);
    std::vector<int> order;
    for (const auto& c : b.world->calls)
        if (c.method == "Step") order.push_back(c.args[0].i);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SendTick, QueuedMessagesStillGoBeforeTheGoodbye) {
    wait_for_tick();
    Peer& a = *a_;
    Peer& b = *b_;
    a->set_local_player_properties({{"score", RpcArg::of(7)}});
    a->rpc(view_, "Last", RpcTarget::Others, {});
    a->disconnect();
    ASSERT_TRUE(pump_until([&] { return b.heard->heard("left:1"); }));
    EXPECT_EQ(b.world->count_calls("Last"), 1);
}

}  // namespace
}  // namespace nettest
