// The player's camera rig as each play scene builds it: the camera holds the spool in the
// flyer's hand, and in the offline scenes that spool turns one way while line goes out and
// the other way while it is pulled in.
#include <gtest/gtest.h>

#include <string>

#include "flight/Player_Camera.h"
#include "game/scenes/scene_game.h"
#include "platform/ui/button.h"
#include "state/PrefKeys.h"

namespace {

// A quick game (or a room) of a player who has seen the how-to-fly card: nothing holds the
// kite.
struct Game : SceneGame {
    Game(const std::string& scene, bool ai_room)
        : SceneGame(scene, {{keys::FirstTime_Tutorial_Open, 100},
                            {keys::MODE_SELECT, 1},
                            {keys::OFFLINE_ROOM_JOIN, ai_room ? 1 : 0}}) {}
};

struct RigCase {
    const char* scene;
    bool ai_room;
};

const RigCase kScenes[] = {
    {"PlayArea", false},
    {"PlayArea_OfflineRoom", true},
    {"PlayArea_IND_Online", false},
};

// The spool's local x angle, unwrapped into (-180, 180].
float spool_turn(const eng::Object& spool) {
    float x = spool.local_euler().x;
    return x > 180 ? x - 360 : x;
}

}  // namespace

TEST(CameraRig, EveryPlaySceneHandsTheCameraTheSpoolInTheFlyersHand) {
    for (const RigCase& c : kScenes) {
        SCOPED_TRACE(c.scene);
        Game g(c.scene, c.ai_room);
        g.engine.frames(1);
        ASSERT_NE(Player_Camera::instance, nullptr);
        eng::Object* spool = g.engine.find("Player_Camera/Firki_Obj");
        ASSERT_NE(spool, nullptr);
        EXPECT_EQ(Player_Camera::instance->Firki_Obj, spool);
        EXPECT_NE(g.engine.find("Player_Camera/LinePoint1"), nullptr);
        EXPECT_NE(g.engine.find("Player_Camera/Camera_Eye"), nullptr);
    }
}

TEST(CameraRig, TheSpoolTurnsOutForDhilAndInForKhechInTheOfflineScenes) {
    struct Pull {
        const char* button;
        float turn;  // the sign of the spool's turn about its x axis
    };
    const Pull pulls[] = {{"BT_TAP_Dhil", -1}, {"BT_TAP_Khech", 1}};
    for (const RigCase& c : kScenes) {
        if (std::string(c.scene) == "PlayArea_IND_Online") continue;  // its kite needs a room
        for (const Pull& p : pulls) {
            SCOPED_TRACE(std::string(c.scene) + " " + p.button);
            Game g(c.scene, c.ai_room);
            // The kite out on some line first, so that there is line to pull in.
            g.engine.frames(120);
            eng::Object& spool = *g.engine.find("Player_Camera/Firki_Obj");
            const float rest = spool_turn(spool);
            ASSERT_EQ(eng::press_button(*g.engine.find(p.button)), "");
            g.engine.frames(2);
            EXPECT_TRUE(p.turn < 0 ? Player_Camera::Firki_Dhil : Player_Camera::Firki_Khech);
            EXPECT_GT(p.turn * (spool_turn(spool) - rest), 5);
        }
    }
}
