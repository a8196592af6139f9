// The AI room's game over, played by Playarea: the end board is filled 3 s after the clock
// runs out, the result goes into the history once, and the coins are paid once.
#include "game/play/playarea_fixture.h"
#include "play/Offline_Room_Manager.h"

namespace {

// The play scene of the controller tests with a room controller whose board has its texts.
void Build_Test_Room(eng::Scene& s) {
    Build_Test_Play(s);
    auto& room = s.create("Offline_Room_Manager").add<Offline_Room_Manager>();
    for (GameOverPanel* p : {&room.GameOverPanel1, &room.GameOverPanel2}) {
        const std::string side = p == &room.GameOverPanel1 ? "Player" : "Opponent";
        p->cutKite = &s.create(side + "_cutKite").add<eng::Text>();
        p->coinEarned = &s.create(side + "_coinEarned").add<eng::Text>();
        p->status = &s.create(side + "_status").add<eng::Text>();
    }
}

class OfflineRoomGameOverTest : public PlayareaTest {
  protected:
    void SetUp() override {
        PlayareaTest::SetUp();
        engine.register_scene("Test_Room", Build_Test_Room);
        store.set_int(keys::MODE_SELECT, 1);
        store.set_int(keys::OFFLINE_ROOM_JOIN, 1);
        engine.load_scene_now("Test_Room");
        ASSERT_NE(Offline_Room_Manager::instance, nullptr);
        frames(1);
    }
    Offline_Room_Manager& room() { return *Offline_Room_Manager::instance; }
};

}  // namespace

TEST_F(OfflineRoomGameOverTest, TheBoardComesThreeSecondsAfterTheClockAndCoinsArePaidOnce) {
    // Three cuts against the opponent's two.
    cut_kite();
    cut_kite();
    cut_kite();
    Player_Camera::Offline_AI_score = 2;
    play().timeLeft = 0.5f;
    seconds(0.6);
    ASSERT_EQ(Playarea::CHK_ALERT_OPEN, 1) << "the time-out started the game over";
    seconds(2.8);
    EXPECT_EQ(room().GameOverPanel1.status->text(), "") << "not before 3 s";
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 500);
    seconds(0.3);
    EXPECT_EQ(room().GameOverPanel1.status->text(), "Winner");
    EXPECT_EQ(room().GameOverPanel2.status->text(), "Loser");
    EXPECT_EQ(room().GameOverPanel1.coinEarned->text(), "30");
    EXPECT_EQ(room().GameOverPanel2.coinEarned->text(), "20");
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 530);
    EXPECT_EQ(store.get_int(keys::MATCH_RESULT(1)), 1);
    // The rest of the sequence, and more time on the result screen, pay nothing more.
    seconds(10);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 530);
    EXPECT_EQ(store.get_int(keys::MATCH_RESULT(2)), 0);
}
