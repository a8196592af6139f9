/*
 * Checks how scenes replace each other, how templates are instantiated, how objects are found, and
 * how seeded random ranges behave. Scenes are registered as builder functions and built when
 * loaded; a counting component shows when the created hook runs, as opposed to when the object is
 * built. Objects kept on load live in a separate persistent scene, so the singleton tests look at
 * both scenes or at what the move does to the one being woken.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

using namespace eng;

namespace {
// The counter is static and so shared by the tests in this file; each test that reads it sets it
// to 0 first.
struct Marker : Component {
    static int created;
    void on_created() override { ++created; }
};
int Marker::created = 0;

using Single = test::FirstInstanceKeeper;
}  // namespace

TEST(Scenes, PlainLoadTakesEffectAtTheEndOfTheFrame) {
    Engine engine;
    engine.register_scene("One", [](Scene& s) { s.create("a"); });
    engine.register_scene("Two", [](Scene& s) { s.create("b").add<Marker>(); });
    engine.load_scene_now("One");
    Marker::created = 0;
    engine.load_scene("Two");
    // The load is only a request so far; the old scene stays active until a frame has run.
    EXPECT_EQ(engine.active_scene().name(), "One");
    engine.frames(1);
    EXPECT_EQ(engine.active_scene().name(), "Two");
    EXPECT_EQ(engine.find("a"), nullptr);
    EXPECT_NE(engine.find("b"), nullptr);
    EXPECT_EQ(Marker::created, 1);
}

TEST(Scenes, BackgroundLoadIsHeldAtNinetyPercentUntilReleased) {
    Engine engine;
    engine.register_scene("Loading", [](Scene& s) { s.create("bar"); });
    engine.register_scene("Play", [](Scene& s) { s.create("kite").add<Marker>(); });
    engine.load_scene_now("Loading");
    Marker::created = 0;
    auto op = engine.load_scene_async("Play");
    // Has to be cleared before the first frame, or the scene could activate as soon as it is
    // built.
    op->allow_activation = false;
    engine.frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->done);
    EXPECT_EQ(engine.active_scene().name(), "Loading");
    EXPECT_EQ(Marker::created, 0);  // built, but no hook runs before activation
    op->allow_activation = true;
    engine.frames(1);
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.active_scene().name(), "Play");
    EXPECT_EQ(Marker::created, 1);
}

TEST(Scenes, PersistentFirstInstanceSingletonSurvivesAndCopiesVanish) {
    Engine engine;
    // Both scenes use the same builder, so loading B creates a second SOUND while the first is
    // still in the persistent scene.
    auto builder = [](Scene& s) {
        s.create("SOUND").add<Single>();
        s.create("other");
    };
    engine.register_scene("A", builder);
    engine.register_scene("B", builder);
    engine.load_scene_now("A");
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    engine.load_scene("B");
    // The first frame ends with the switch to B, where the copy asks to be destroyed as it wakes;
    // the second gives that deferred destruction a frame end to happen in.
    engine.frames(2);
    EXPECT_EQ(Single::instance, first);
    int count = 0;
    // Adds 1 for each object of that name. Both scenes are visited, so a copy left in either would
    // make the count 2.
    auto visit = [&](Object& o) { count += o.name() == "SOUND"; };
    engine.active_scene().visit(visit);
    engine.persistent_scene().visit(visit);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(engine.find("SOUND"), &first->object());
}

TEST(Templates, InstantiateWakesTheWholeTreeAtOnce) {
    Engine engine;
    struct SeesChild : Component {
        bool saw = false;
        void on_created() override { saw = object().find_child("Line") != nullptr; }
    };
    engine.register_template("Kite", [](Scene& s, Object* parent) -> Object& {
        Object& root = s.create("Kite", parent);
        // The component is added before the child exists, so it sees "Line" only if its created
        // hook waits until the whole tree is built.
        root.add<SeesChild>();
        s.create("Line", &root);
        return root;
    });
    Object* k = engine.instantiate("Kite", {1, 2, 3}, Quat::euler(0, 90, 0));
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->get<SeesChild>()->saw);
    EXPECT_EQ(k->position(), Vec3(1, 2, 3));
    // An unregistered template name gives null.
    EXPECT_EQ(engine.instantiate("Nope", {}, {}), nullptr);
}

TEST(Find, ByNameByPathAndByTagSkipInactiveObjects) {
    Engine engine;
    Object& hud = engine.create("HUD");
    Object& panel = engine.create("Panel", &hud);
    Object& label = engine.create("Label", &panel);
    // A second "Label", placed directly under HUD and switched off, so a search by name alone has
    // a wrong candidate to skip.
    Object& hidden = engine.create("Label", &hud);
    hidden.set_active(false);
    label.set_tag("Score");
    EXPECT_EQ(engine.find("Label"), &label);
    EXPECT_EQ(engine.find("HUD/Panel/Label"), &label);
    // A path need not begin at a root.
    EXPECT_EQ(engine.find("Panel/Label"), &label);
    EXPECT_EQ(engine.find("HUD/Nothing"), nullptr);
    EXPECT_EQ(engine.find_with_tag("Score"), &label);
    // The label's own flag stays on; it drops out of the searches because its parent is inactive.
    // find_any below still reaches it.
    panel.set_active(false);
    EXPECT_EQ(engine.find("Label"), nullptr);
    EXPECT_EQ(engine.find_with_tag("Score"), nullptr);
    EXPECT_EQ(engine.active_scene().find_any("HUD/Panel/Label"), &label);
    EXPECT_EQ(hud.child(0), &panel);  // child order is kept
    EXPECT_EQ(hud.child(1), &hidden);
}

TEST(RandomSource, ASeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
    // Both sources must make the same calls in the same order to stay in step. Whole-number ranges
    // leave out the upper bound, while float ranges may reach it.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        int x = a.range(3, 7);
        EXPECT_EQ(x, b.range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.range(3.0f, 7.0f);
        EXPECT_EQ(f, b.range(3.0f, 7.0f));
        EXPECT_GE(f, 3.0f);
        EXPECT_LE(f, 7.0f);
    }
    Random c(43);
    bool differs = false;
    // A fresh source with seed 42, since the first two have already advanced by 200 draws.
    Random d(42);
    for (int i = 0; i < 10; ++i) differs |= c.range(0, 1000000) != d.range(0, 1000000);
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);  // empty range
}

TEST(Scenes, ARootThatKeepsItselfOnLoadWhileWakingDoesNotHideTheNextRoot) {
    Engine engine;
    Marker::created = 0;
    engine.register_scene("A", [](Scene& s) {
        // The move takes this root out of the scene's list while that list is being woken;
        // Controller, next in line, must still get its created hook.
        s.create("SOUND").add<Single>();  // moves itself to the persistent scene when created
        s.create("Controller").add<Marker>();
    });
    engine.load_scene_now("A");
    EXPECT_EQ(Marker::created, 1);
}
