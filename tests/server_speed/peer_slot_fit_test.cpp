// The peer slots ENet is shown: a unit's view (which count a fitting leaves, and that
// closing gives every slot back) and a server's (clients coming and going through the
// band of free slots).
#include "server/speed/peer_slot_fit.h"

#include <enet/enet.h>

#include <mutex>

#include "server/loopback_fixture.h"
#include "server/speed/speed_tuning.h"

namespace nettest {
namespace {

using srv::PeerSlotFit;

constexpr size_t kCapacity = 1024;

// A host of kCapacity slots, none connected; a test marks slots in use by hand.
class SlotHost : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] { enet_initialize(); });
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        host_ = enet_host_create(&a, kCapacity, 2, 0, 0);
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override {
        if (!host_) return;
        for (size_t i = 0; i < kCapacity; ++i) host_->peers[i].state = ENET_PEER_STATE_DISCONNECTED;
        host_->peerCount = kCapacity;
        enet_host_destroy(host_);
    }
    void mark_in_use(size_t slot) { host_->peers[slot].state = ENET_PEER_STATE_CONNECTED; }
    void mark_free(size_t slot) { host_->peers[slot].state = ENET_PEER_STATE_DISCONNECTED; }

    ENetHost* host_ = nullptr;
};

TEST_F(SlotHost, AFittingShowsTheHighestSlotInUseAndTheBandAboveIt) {
    struct Case {
        std::vector<size_t> in_use;
        size_t shown;
    };
    const size_t band = PeerSlotFit::kSpareSlots;
    const std::vector<Case> cases = {
        {{}, band},
        {{0}, 1 + band},
        {{3, 500}, 501 + band},
        {{kCapacity - band}, kCapacity},  // the band never reaches past the capacity
        {{kCapacity - 1}, kCapacity},
    };
    for (const Case& c : cases) {
        PeerSlotFit fit;
        for (size_t s : c.in_use) mark_in_use(s);
        fit.attach(*host_);
        EXPECT_EQ(host_->peerCount, c.shown)
            << "highest in use " << (c.in_use.empty() ? 0 : c.in_use.back());
        fit.restore(*host_);
        EXPECT_EQ(host_->peerCount, kCapacity) << "closing shows ENet every slot again";
        for (size_t s : c.in_use) mark_free(s);
    }
}

TEST_F(SlotHost, TheCountFollowsSlotsFreedAndTakenButOnlyWhenAFittingIsDue) {
    PeerSlotFit fit;
    mark_in_use(700);
    fit.attach(*host_);
    ASSERT_EQ(host_->peerCount, 701 + PeerSlotFit::kSpareSlots);
    mark_free(700);
    mark_in_use(40);
    fit.fit_if_due(*host_, 1.0);
    EXPECT_EQ(host_->peerCount, 41 + PeerSlotFit::kSpareSlots);
    // A client taking a slot high in the band is seen at the next fitting, not before.
    mark_in_use(41 + PeerSlotFit::kSpareSlots - 1);
    fit.fit_if_due(*host_, 1.0 + PeerSlotFit::kInterval / 2);
    EXPECT_EQ(host_->peerCount, 41 + PeerSlotFit::kSpareSlots);
    fit.fit_if_due(*host_, 1.0 + 2 * PeerSlotFit::kInterval);
    EXPECT_EQ(host_->peerCount, 41 + 2 * PeerSlotFit::kSpareSlots);
    fit.restore(*host_);
    EXPECT_EQ(host_->peerCount, kCapacity);
}

// A server whose host is fitted (the batched socket too, as in kite-server).
class Connection : public Loopback {
  protected:
    std::unique_ptr<srv::HostTuning> tuning() override {
        return std::make_unique<srv::SpeedTuning>(srv::SpeedConfig{});
    }
};

// The server shows ENet only the slots in use and a band of free ones above them:
// a burst of handshakes larger than the band, clients leaving from the middle and
// newcomers filling the holes must all keep working.
TEST_F(Connection, SlotsFollowABurstOfClientsAndTheirChurn) {
    constexpr int kBurst = 600;  // more than twice the free band of 256 slots
    std::vector<Peer*> first;
    for (int i = 0; i < kBurst; ++i) {
        Peer& p = add_unconnected(settings());
        p->set_nickname("p" + std::to_string(i));
        ASSERT_TRUE(p->connect());
        first.push_back(&p);
    }
    auto all = [](const std::vector<Peer*>& ps, auto pred) {
        for (Peer* p : ps)
            if (!pred(*p)) return false;
        return true;
    };
    ASSERT_TRUE(pump_until([&] { return all(first, [](Peer& p) { return p->connected(); }); }, 30));
    // The first half leaves; the second half, in the higher slots, still gets answers.
    std::vector<Peer*> stayed(first.begin() + kBurst / 2, first.end());
    for (int i = 0; i < kBurst / 2; ++i) (*first[static_cast<size_t>(i)])->disconnect();
    for (Peer* p : stayed) ASSERT_TRUE((*p)->join_lobby());
    ASSERT_TRUE(pump_until([&] { return all(stayed, [](Peer& p) { return p->in_lobby(); }); }, 15));
    // Newcomers take the freed slots and are served too.
    std::vector<Peer*> second;
    for (int i = 0; i < kBurst / 2; ++i) {
        Peer& p = add_unconnected(settings());
        p->set_nickname("q" + std::to_string(i));
        ASSERT_TRUE(p->connect());
        second.push_back(&p);
    }
    ASSERT_TRUE(
        pump_until([&] { return all(second, [](Peer& p) { return p->connected(); }); }, 30));
    for (Peer* p : second) ASSERT_TRUE((*p)->join_lobby());
    ASSERT_TRUE(pump_until([&] { return all(second, [](Peer& p) { return p->in_lobby(); }); }, 15));
}

}  // namespace
}  // namespace nettest
