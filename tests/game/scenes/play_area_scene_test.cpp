/*
 * Loads the play scene with a chosen random seed and checks that its objects are found by name and
 * wired to the camera rig, that the HUD buttons change the kite's values, and that equal seeds
 * give equal flights. Each test builds its own game, because the kite's pull values and the camera
 * and sound instances are static and shared. Building a game resets the shared play state before
 * the scene loads.
 */
#include <gtest/gtest.h>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "game/scenes/scene_game.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "presentation/Sound_Manager.h"
#include "state/PlayState.h"

namespace {

struct Game : SceneGame {
    explicit Game(uint64_t seed) : SceneGame("PlayArea", {}, seed) {}
};

}  // namespace

TEST(PlayAreaScene, ObjectsAreNamedAfterTheFieldsAndHandlersTheyServe) {
    Game g(1);
    g.engine.frames(1);
    for (const char* name :
         {"SOUND", "Player_Camera", "LinePoint1", "LinePoint2", "Kite", "Firki_Obj", "Distance_TXT",
          "SwipeUP_Speed_TXT", "SwipeDown_Speed_TXT", "Total_Cut_Value_TXT", "BT_TAP_Dhil",
          "BT_TAP_Khech", "BT_RESET_Button", "M_Joystic", "joystick", "Ground"})
        EXPECT_NE(g.engine.find(name), nullptr) << name;
    ASSERT_NE(Player_Camera::instance, nullptr);
    Player_Camera& pc = *Player_Camera::instance;
    EXPECT_EQ(pc.LookObj, g.engine.find("Kite"));
    EXPECT_EQ(pc.joystick, g.engine.find("joystick"));
    for (eng::Object* o : pc.Kite_Speed_Obj) EXPECT_NE(o, nullptr);
    EXPECT_NE(Sound_Manager::instance, nullptr);
    EXPECT_EQ(g.engine.find("Ground")->tag(), "Ground");
    EXPECT_EQ(g.engine.find("Kite")->tag(), "Player");
}

TEST(PlayAreaScene, TheHudButtonsFlyTheKite) {
    Game g(1);
    g.engine.frames(2);
    ASSERT_EQ(eng::press_button(*g.engine.find("BT_TAP_Dhil")), "");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 11.5f);
    // The second press is checked on both values: pulling in raises Val_Khech to 11.5 and also
    // puts Val_Dhil back from 11.5 to 10.
    ASSERT_EQ(eng::press_button(*g.engine.find("BT_TAP_Khech")), "");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 11.5f);
    // Sixty frames give the kite time to leave the origin, so the reset has something to undo.
    g.engine.frames(60);
    ASSERT_EQ(eng::press_button(*g.engine.find("BT_RESET_Button")), "");
    EXPECT_EQ(g.engine.find("Kite")->position(), eng::Vec3(0, 0, 0));
}

TEST(PlayAreaScene, ASeededRunRepeatsExactly) {
    // Each run's game is destroyed on return, before the next one starts. The button is pressed on
    // frames 0, 15 and so on up to 225, which makes 16 presses in 240 frames.
    auto run = [](uint64_t seed) {
        Game g(seed);
        for (int i = 0; i < 240; ++i) {
            if (i % 15 == 0) Player_Camera::instance->BT_DHIL_Button();
            g.engine.frames(1);
        }
        return g.engine.find("Kite")->position();
    };
    eng::Vec3 a = run(5), b = run(5);
    // The positions are compared without a tolerance, so the smallest drift between the runs
    // fails.
    EXPECT_EQ(a, b);
}
