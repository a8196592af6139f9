// The game's own client in a running engine: serviced by the frame, building
// networked objects from templates, running calls on their views, following poses
// and room-wide scenes. The other player is a plain client of the test.
#include <cmath>

#include "loopback_fixture.h"
#include "platform/core/engine.h"
#include "platform/net/multiplayer_system.h"
#include "platform/net/network_transform_view.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

using namespace eng;

// A kite copy's answer to the health call, registered when the kite is created.
struct HealthBar : Component {
    float Health = 100;
    bool mine_at_start = false;
    void on_created() override {
        object().get<NetworkView>()->on_rpc("SendCurrentHealth", [this](float h) { Health = h; });
    }
    void on_start() override { mine_at_start = object().get<NetworkView>()->is_mine(); }
};

class EngineClient : public Loopback {
  protected:
    void SetUp() override {
        Loopback::SetUp();
        engine_ = std::make_unique<Engine>();
        for (const char* name : {"HomeScreen", "Loading", "PlayArea_IND_Online"})
            engine_->register_scene(name, [](Scene& s) { s.create("Ground"); });
        engine_->register_template("Player", [](Scene& s, Object* parent) -> Object& {
            Object& root = s.create("Player", parent);
            root.add<NetworkView>();
            Object& kite = s.create("Kite", &root);
            kite.add<NetworkView>();
            kite.add<NetworkTransformView>();
            kite.add<HealthBar>();
            return root;
        });
        engine_->load_scene_now("HomeScreen");
        engine_->add_system<MultiplayerSystem>();
        game_ = std::make_unique<RoomClient>(settings());
        game_->set_nickname("player");
        game_->set_automatic_scene_sync(true);
        set_multiplayer(game_.get());
        ASSERT_TRUE(game_->connect());
        ASSERT_TRUE(pump_until([&] { return game_->connected(); }));
    }
    void TearDown() override {
        set_multiplayer(nullptr);
        game_.reset();
        engine_.reset();
        Loopback::TearDown();
    }
    void pump_extra() override { engine_->frame(1.0 / 60); }

    Object* find(const std::string& path) { return engine_->find(path); }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RoomClient> game_;
};

TEST_F(EngineClient, AnotherPlayersObjectIsBuiltHereAndAnswersCallsAndPoses) {
    Peer& other = add_client("other");
    other.world->views_per_object = 2;
    create(other, "FRALLION");
    ASSERT_TRUE(game_->join_room("FRALLION"));
    ASSERT_TRUE(pump_until([&] { return game_->in_room(); }));

    other->instantiate("Player", {0, 5, 0}, Quat::identity());
    const int first = other.world->spawns.at(0).view_id;
    ASSERT_TRUE(pump_until([&] { return find("Player/Kite") != nullptr; }));
    Object* kite = find("Player/Kite");
    NetworkView* view = kite->get<NetworkView>();
    EXPECT_EQ(view->view_id, first + 1);
    EXPECT_EQ(view->owner().nickname, "other");
    EXPECT_FALSE(view->is_mine());
    ASSERT_TRUE(pump_until([&] { return kite->get<HealthBar>()->mine_at_start == false; }));

    NetworkView remote_kite;
    remote_kite.view_id = first + 1;
    other->rpc(remote_kite, "SendCurrentHealth", RpcTarget::Others, {RpcArg::of(25.0f)});
    ASSERT_TRUE(pump_until([&] { return kite->get<HealthBar>()->Health == 25.0f; }));

    // Poses along x, then at rest (an owner's view sends one more pose when it stops):
    // the copy follows, drawn a little in the past, and stops where the kite stopped.
    for (int i = 0; i <= 35; ++i) {
        other->send_pose(remote_kite, {std::min(30, i) * 0.1f, 5, 0}, Quat::identity());
        pump_for(1.0 / 30);
    }
    pump_for(0.3);
    EXPECT_NEAR(kite->position().x, 3.0f, 1e-3);
    EXPECT_NEAR(kite->position().y, 5.0f, 1e-4);

    other->destroy_player_objects(other->local_player().actor);
    ASSERT_TRUE(pump_until([&] { return find("Player") == nullptr; }));
}

TEST_F(EngineClient, AnObjectOfThisGameIsMineAndReachesTheOthers) {
    Peer& other = add_client("other");
    create(other, "RedDevil");
    ASSERT_TRUE(game_->join_room("RedDevil"));
    ASSERT_TRUE(pump_until([&] { return game_->in_room(); }));
    Object* me = game_->instantiate("Player", {1, 2, 3}, Quat::identity());
    ASSERT_NE(me, nullptr);
    NetworkView* kite_view = me->find_child("Kite")->get<NetworkView>();
    EXPECT_TRUE(kite_view->is_mine());
    EXPECT_EQ(me->get<NetworkView>()->view_id, 2 * wire::kViewsPerActor + 1);
    ASSERT_TRUE(pump_until([&] { return other.world->spawns.size() == 1; }));
    EXPECT_EQ(other.world->spawns[0].owner, 2);
    EXPECT_EQ(other.world->spawns[0].template_name, "Player");

    // A call to all from this game runs here at once and there.
    multiplayer().rpc(*kite_view, "SendCurrentHealth", RpcTarget::All, {RpcArg::of(75.0f)});
    EXPECT_EQ(me->find_child("Kite")->get<HealthBar>()->Health, 75.0f);
    ASSERT_TRUE(pump_until([&] { return other.world->count_calls("SendCurrentHealth") == 1; }));
    // The owner's moves go out as poses.
    me->find_child("Kite")->set_position({7, 8, 9});
    ASSERT_TRUE(pump_until([&] {
        return !other.world->poses.empty() && other.world->poses.back().second.position.x == 7;
    }));
    EXPECT_EQ(other.world->poses.back().first, kite_view->view_id);
}

TEST_F(EngineClient, TheMastersSceneBringsThisGameAndTheRoomsObjectsLandInIt) {
    Peer& master = add_client("master");
    master->set_automatic_scene_sync(true);
    create(master, "GazMyas");
    ASSERT_TRUE(game_->join_room("GazMyas"));
    ASSERT_TRUE(pump_until([&] { return game_->in_room(); }));
    master->load_level("PlayArea_IND_Online");
    // The object comes right behind the scene change: it must land in the new scene.
    master->instantiate("Player", {}, Quat::identity());
    ASSERT_TRUE(
        pump_until([&] { return engine_->active_scene().name() == "PlayArea_IND_Online"; }));
    ASSERT_TRUE(pump_until([&] { return find("Player") != nullptr; }));
    pump_for(0.1);
    EXPECT_NE(find("Player"), nullptr);
    EXPECT_EQ(find("Player")->scene(), &engine_->active_scene());
}

TEST_F(EngineClient, LeavingTheRoomTakesItsObjectsAway) {
    Peer& other = add_client("other");
    create(other, "Anonymous");
    ASSERT_TRUE(game_->join_room("Anonymous"));
    ASSERT_TRUE(pump_until([&] { return game_->in_room(); }));
    other->instantiate("Player", {}, Quat::identity());
    ASSERT_TRUE(pump_until([&] { return find("Player") != nullptr; }));
    ASSERT_TRUE(game_->leave_room());
    ASSERT_TRUE(pump_until([&] { return !game_->in_room() && find("Player") == nullptr; }));
}

}  // namespace
}  // namespace nettest
