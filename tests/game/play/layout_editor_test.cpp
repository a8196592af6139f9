// The control layout: defaults captured once, copies dragged in the editor, the real
// controls following at once and in the next game, reset, and scale resets.
#include <map>

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "play/ItemDrag.h"
#include "game/play/playarea_fixture.h"

namespace {

// World space makes a copy and its real control comparable even if their parents differ. The
// object must have a RectTransform, as the result of get is used without a check.
eng::Vec2 pivot_of(const eng::Object& o) {
    return o.get<eng::RectTransform>()->world_pivot();
}

// The tolerance of 0.01 on each axis absorbs rounding in the transforms; what names the control in
// a failure inside a loop.
void expect_near(eng::Vec2 a, eng::Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01) << what;
    EXPECT_NEAR(a.y, b.y, 0.01) << what;
}

}  // namespace

class LayoutTest : public PlayareaTest {
  protected:
    // Where the scene puts every movable control, read from a build that runs no hooks.
    std::map<std::string, eng::Vec2> scene_places() {
        eng::Scene staged("staged");
        staged.begin_build();
        Build_Test_Play(staged);
        std::map<std::string, eng::Vec2> out;
        // Keyed by object name, so two controls sharing a name would collapse into one entry; the
        // tests look places up with at(), which throws for a name not found here.
        for (eng::Object* real : real_controls(staged)) out[real->name()] = pivot_of(*real);
        staged.end_build();
        return out;
    }
    // Finds the manager in the given scene and not through AllButtons::Instance, because the
    // staged scene runs no hooks and so cannot be relied on to set it. A scene without the manager
    // yields an empty list.
    static std::vector<eng::Object*> real_controls(const eng::Scene& s) {
        eng::Object* mgr = s.find_any("AllButtons");
        return mgr ? mgr->get<AllButtons>()->Gameplay_allBt : std::vector<eng::Object*>{};
    }
    // Usable only once a game has started and Instance is set, so tests call start_quick first.
    AllButtons& manager() { return *AllButtons::Instance; }
    // Takes the stem, not the full name: "Joystick" finds "Joystick_ItemDrag". The stem need not
    // match the real control, which in this case is "M_Joystic".
    eng::Object& copy(const char* stem) {
        return *engine.active_scene().find_any(std::string(stem) + "_ItemDrag");
    }
    eng::Object& real(const char* name) { return *engine.active_scene().find_any(name); }
    // Each touch event gets a frame of its own, so the press, the move to the midpoint, the move
    // to the end and the release are seen as separate steps of one drag by finger 7.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        input->touch_begin(7, from);
        frames(1);
        input->touch_move(7, (from + to) * 0.5f);
        frames(1);
        input->touch_move(7, to);
        frames(1);
        input->touch_end(7, to);
        frames(1);
    }
};

TEST_F(LayoutTest, EveryMovableControlHasACopyInTheEditor) {
    start_quick();
    ASSERT_NE(AllButtons::Instance, nullptr);
    EXPECT_EQ(manager().allBt.size(), 9u);
    // The loop pairs the lists by index, so unequal sizes must stop the test before it reads past
    // the shorter one.
    ASSERT_EQ(manager().allBt.size(), manager().Gameplay_allBt.size());
    for (size_t i = 0; i < manager().allBt.size(); ++i)
        expect_near(pivot_of(*manager().allBt[i]), pivot_of(*manager().Gameplay_allBt[i]),
                    manager().Gameplay_allBt[i]->name());
}

TEST_F(LayoutTest, TheFirstPlayCapturesTheScenesPlacesAndItsTutorialResetKeepsThem) {
    // Taken from the separate staged build before the game starts, so the expected places cannot
    // be affected by what the first play captures or resets.
    const auto places = scene_places();
    ASSERT_EQ(places.size(), 9u);
    store.set_int(keys::FirstTime_Tutorial_Open, 0);
    start_quick();
    EXPECT_EQ(store.get_int(keys::FirstTimeButton), 100);
    for (eng::Object* c : manager().allBt) {
        auto* d = c->get<ItemDrag>();
        // Defaults are stored as anchored positions, so they are checked against the copy's own
        // anchored position; the real controls below are checked in world space.
        const eng::Vec2 at = c->get<eng::RectTransform>()->anchored_position;
        EXPECT_FLOAT_EQ(store.get_float(d->key("XDefault")), at.x) << d->key("XDefault");
        EXPECT_FLOAT_EQ(store.get_float(d->key("YDefault")), at.y) << d->key("YDefault");
        EXPECT_TRUE(store.has(d->key("X"))) << "the tutorial's reset stored the place";
    }
    for (eng::Object* r : manager().Gameplay_allBt)
        expect_near(pivot_of(*r), places.at(r->name()), r->name());
}

TEST_F(LayoutTest, ADraggedJoystickMovesAtOnceAndOpensTheNextGameThere) {
    start_quick();
    play().Change_Control_Position();
    ASSERT_TRUE(active("Control_POS_Change_Can"));
    eng::Object& joy = copy("Joystick");
    const eng::Vec2 target{700, 420};
    drag(pivot_of(joy), target);
    expect_near(pivot_of(joy), target, "the copy follows the finger");
    expect_near(pivot_of(real("M_Joystic")), target, "the real joystick moved at once");
    // The target is a world position but the store holds an anchored one, so the expected numbers
    // are read from the moved copy and not from 700 and 420.
    const eng::Vec2 stored = joy.get<eng::RectTransform>()->anchored_position;
    EXPECT_FLOAT_EQ(store.get_float("JoystickX"), stored.x);
    EXPECT_FLOAT_EQ(store.get_float("JoystickY"), stored.y);
    EXPECT_FLOAT_EQ(store.get_float("JoystickS"), 1);
    press("BT_Control_POS_Done");
    EXPECT_FALSE(active("Control_POS_Change_Can"));

    // From here the objects are looked up again by name. joy was found in the first game and is
    // not used after the restart.
    start_quick();
    expect_near(pivot_of(real("M_Joystic")), target, "the next game");
    expect_near(pivot_of(copy("Joystick")), target, "and its editor");
}

TEST_F(LayoutTest, ResetPutsEveryControlBackAndStoresTheDefaults) {
    const auto places = scene_places();
    start_quick();
    play().Change_Control_Position();
    drag(pivot_of(copy("Dhil")), {900, 600});
    drag(pivot_of(copy("Pause")), {300, 900});
    // Guards against an empty success: had the drag not moved the real control, the checks after
    // the reset would pass without a reset.
    ASSERT_GT((pivot_of(real("BT_TAP_Dhil")) - places.at("BT_TAP_Dhil")).length(), 100);
    press("ResetPosition");
    for (eng::Object* r : manager().Gameplay_allBt)
        expect_near(pivot_of(*r), places.at(r->name()), r->name());
    for (eng::Object* c : manager().allBt) {
        auto* d = c->get<ItemDrag>();
        EXPECT_FLOAT_EQ(store.get_float(d->key("X")), store.get_float(d->key("XDefault")))
            << d->key("X");
        EXPECT_FLOAT_EQ(store.get_float(d->key("Y")), store.get_float(d->key("YDefault")))
            << d->key("Y");
    }
}

TEST_F(LayoutTest, AControlWithOneStoredKeyLandsOnZeroInTheOther) {
    // With 100 already stored, the value a first play leaves behind, this start does not count as
    // the first. Only ResetX is present, so x becomes -40 and the missing ResetY gives 0 instead
    // of the scene's place.
    store.set_int(keys::FirstTimeButton, 100);
    store.set_float("ResetX", -40);
    start_quick();
    const eng::Vec2 at = copy("Reset").get<eng::RectTransform>()->anchored_position;
    EXPECT_FLOAT_EQ(at.x, -40);
    EXPECT_FLOAT_EQ(at.y, 0);
}

TEST_F(LayoutTest, ADoubleTapPutsEveryCopyBackToItsSizeWithoutStoringIt) {
    start_quick();
    play().Change_Control_Position();
    // ScaleTransform both scales a copy and stores the scale. The double tap must undo only the
    // first, so afterwards the copies are at 1 while DhilS is still 0.8.
    for (eng::Object* c : manager().allBt) c->get<ItemDrag>()->ScaleTransform(0.8f);
    EXPECT_FLOAT_EQ(store.get_float("DhilS"), 0.8f);
    for (int tap = 0; tap < 2; ++tap) {
        input->touch_begin(3, {960, 300});
        frames(1);
        input->touch_end(3, {960, 300});
        frames(1);
    }
    for (eng::Object* c : manager().allBt) EXPECT_FLOAT_EQ(c->local_scale().x, 1) << c->name();
    EXPECT_FLOAT_EQ(store.get_float("DhilS"), 0.8f);
}

TEST_F(LayoutTest, TwoSlowTapsAreNoDoubleTap) {
    start_quick();
    play().Change_Control_Position();
    copy("Dhil").get<ItemDrag>()->ScaleTransform(1.3f);
    for (int tap = 0; tap < 2; ++tap) {
        input->touch_begin(3, {960, 300});
        frames(1);
        input->touch_end(3, {960, 300});
        // Half a second passes after each release, whereas the double tap above waits one frame.
        // The scale of 1.3 would drop to 1 if the pair were still taken as a double tap.
        seconds(0.5);
    }
    EXPECT_FLOAT_EQ(copy("Dhil").local_scale().x, 1.3f);
}

TEST_F(LayoutTest, APinchIsRecognisedButLeavesTheScale) {
    start_quick();
    play().Change_Control_Position();
    eng::Object& dhil = copy("Dhil");
    // Away from the editor's buttons, which would take the touches as clicks.
    input->touch_begin(1, {800, 300});
    input->touch_begin(2, {1000, 300});
    frames(1);
    input->touch_move(1, {760, 300});
    input->touch_move(2, {1040, 300});
    frames(1);
    auto* d = dhil.get<ItemDrag>();
    // The fingers start 1000 - 800 = 200 apart and end 1040 - 760 = 280 apart. They move outwards
    // equally, so their midpoint stays at x 900, and the wider span leaves the scale at 1.
    EXPECT_FLOAT_EQ(d->curDist.length(), 280);
    EXPECT_FLOAT_EQ(d->prevDist.length(), 200);
    EXPECT_FLOAT_EQ(ItemDrag::prevPos.x, 900);
    EXPECT_FLOAT_EQ(dhil.local_scale().x, 1);
    // A shrunk copy grows back to its size when one of the two fingers lifts.
    dhil.set_local_scale({0.7f, 0.7f, 1});
    // Finger 1 stays down, so it is the end of the two-finger touch, not the release of the last
    // finger, that brings the copy from 0.7 back to 1.
    input->touch_end(2, {1040, 300});
    frames(1);
    EXPECT_FLOAT_EQ(dhil.local_scale().x, 1);
}
