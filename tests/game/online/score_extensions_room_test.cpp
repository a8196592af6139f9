// Two real room clients on the in-process room service: each sees the other's match
// properties through the accessors, and a refused write never reaches the room.
#include "online/ScoreExtensions.h"
#include "server/loopback_fixture.h"

namespace nettest {
namespace {

class ScoreExtensionsRoom : public Loopback {};

// A player known by his actor number alone: the getter must find his current values.
eng::NetPlayer by_actor(int actor) {
    eng::NetPlayer p;
    p.actor = actor;
    return p;
}

TEST_F(ScoreExtensionsRoom, TwoClientsSeeEachOthersPropertiesAndNoOneRaisesAnotherScore) {
    Peer& a = add_client("a");
    Peer& b = add_client("b");
    eng::RoomOptions o;
    o.max_players = 2;
    create(a, "1234", o);
    join(b, "1234");
    ASSERT_TRUE(all_see({&a, &b}, 2));
    const int actor_a = a->local_player().actor;
    const int actor_b = b->local_player().actor;

    // Before anyone published: the fallbacks, as the other client reads them.
    EXPECT_EQ(ScoreExtensions::GetFB_ID(*b.client, b->player(actor_a)), "0");
    EXPECT_EQ(ScoreExtensions::GetScore(*b.client, b->player(actor_a)), 0);

    ScoreExtensions::SetScore(*a.client, a->local_player(), 3);
    ScoreExtensions::SetCounty(*a.client, a->local_player(), 2);
    ScoreExtensions::SetAvtar(*a.client, a->local_player(), 4);
    ScoreExtensions::SetFB_ID(*a.client, a->local_player(), "");
    ScoreExtensions::SetPosition(*b.client, b->local_player(), 1);
    ScoreExtensions::SetEnvironment_ID(*b.client, b->player(actor_a), 2);  // the lobby's write

    const eng::NetPlayer a_seen_by_b = by_actor(actor_a);
    ASSERT_TRUE(pump_until([&] {
        return ScoreExtensions::GetScore(*b.client, a_seen_by_b) == 3 &&
               ScoreExtensions::GetAvtar(*b.client, a_seen_by_b) == 4 &&
               ScoreExtensions::GetPosition(*a.client, by_actor(actor_b)) == 1 &&
               ScoreExtensions::GetEnvironment_ID(*a.client, a->local_player()) == 2;
    }));
    EXPECT_EQ(ScoreExtensions::GetCountry(*b.client, a_seen_by_b), 2);
    EXPECT_EQ(ScoreExtensions::GetFB_ID(*b.client, a_seen_by_b), "") << "a guest publishes \"\"";

    // b may reset a's score but not hand him points. The marker b sends after the refused
    // write arrives after it would have, as one sender's changes keep their order.
    ScoreExtensions::SetScore(*b.client, b->player(actor_a), 9);
    ScoreExtensions::SetPosition(*b.client, b->local_player(), 2);
    ASSERT_TRUE(pump_until(
        [&] { return ScoreExtensions::GetPosition(*a.client, by_actor(actor_b)) == 2; }));
    EXPECT_EQ(ScoreExtensions::GetScore(*a.client, a->local_player()), 3);

    ScoreExtensions::SetScore(*b.client, b->player(actor_a), 0);
    ASSERT_TRUE(
        pump_until([&] { return ScoreExtensions::GetScore(*a.client, a->local_player()) == 0; }));
}

}  // namespace
}  // namespace nettest
