/*
 * Checks the starting values of the statics that the play scene's classes share, then that one
 * sound manager lives on across scene loads. The first test resets that state itself, so it does
 * not depend on which tests ran earlier.
 */
#include <gtest/gtest.h>

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "state/PlayState.h"

TEST(SharedPlayState, ValuesBeforeAnyPlaySceneHasRun) {
    Reset_Shared_Play_State();
    EXPECT_EQ(Player_Camera::Kite_LVL_Target, 5);
    EXPECT_EQ(Playarea::timeLeft, 300);
    EXPECT_EQ(Playarea::LVL_Earn_Coin, 100);
    EXPECT_EQ(Player_Camera::distance_Limit, 200);
    EXPECT_EQ(AI_FlyingKite::distance_Limit, 200);
    EXPECT_EQ(Player_Camera::Health, 100);
    EXPECT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_EQ(FlyingKite::KitePatch, 0);
}

TEST(SoundManager, FirstInstanceSurvivesLoadsAndLaterCopiesDestroyThemselves) {
    eng::Engine engine;
    engine.register_scene("A", [](eng::Scene& s) { s.create("SOUND").add<Sound_Manager>(); });
    engine.register_scene("B", [](eng::Scene& s) { s.create("SOUND").add<Sound_Manager>(); });
    engine.load_scene_now("A");
    Sound_Manager* first = Sound_Manager::instance;
    ASSERT_NE(first, nullptr);
    // A non-default status marks this manager, so the check after scene B tells the survivor from
    // a fresh copy.
    first->currentStatus = Sound_Manager::Status::online;
    engine.load_scene_now("B");
    engine.frames(1);
    EXPECT_EQ(Sound_Manager::instance, first);
    EXPECT_EQ(Sound_Manager::instance->currentStatus, Sound_Manager::Status::online);
    // Both scenes are counted, since the survivor may sit in either; a leftover copy would make 2.
    int sounds = 0;
    auto count = [&](eng::Object& o) { sounds += o.name() == "SOUND"; };
    engine.active_scene().visit(count);
    engine.persistent_scene().visit(count);
    EXPECT_EQ(sounds, 1);
}
