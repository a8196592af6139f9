// The engine keeps its live components, active objects and typed component lists up to
// date instead of walking the scenes every pass. Each case changes the trees in the
// middle of a frame pass and checks the hooks that ran, and after every frame that the
// kept lists and activity flags are what a plain walk of the trees gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace eng;

namespace {

// A side interface, reached from Component only by a cross-cast.
struct SideMark {
    virtual ~SideMark() = default;
    int side_value = 7;
};

struct Probe : Component {
    std::vector<std::string>* log;
    std::string name;
    bool on = false;  // on_enabled ran last
    bool gone = false;
    std::function<void()> action;  // run once, from the next frame hook
    Probe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void on_enabled() override {
        on = true;
        log->push_back(name + ":enabled");
    }
    void on_disabled() override {
        on = false;
        log->push_back(name + ":disabled");
    }
    void on_destroyed() override {
        gone = true;
        log->push_back(name + ":destroyed");
    }
    void on_frame() override {
        log->push_back(name);
        if (action) std::exchange(action, nullptr)();
    }
};

// Padding in front of the side interface, so its offset differs from Probe's.
struct Padded {
    virtual ~Padded() = default;
    double pad[3] = {};
};
struct SideProbe : Probe, Padded, SideMark {
    using Probe::Probe;
};

bool climbed_active(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (!p->active_self()) return false;
    return true;
}

// What a walk of both scenes finds, in walk order.
struct Walked {
    std::vector<Object*> active;
    std::vector<Component*> live;
    std::vector<Probe*> probes;
    std::vector<SideMark*> marks;
};

Walked walk(Engine& e) {
    Walked w;
    std::function<void(Object&)> rec = [&](Object& o) {
        if (climbed_active(o)) {
            w.active.push_back(&o);
            for (auto& c : o.components()) {
                auto* p = dynamic_cast<Probe*>(c.get());
                if (!p || p->gone) continue;
                if (p->on) w.live.push_back(p);
                if (!p->enabled()) continue;
                w.probes.push_back(p);
                if (auto* m = dynamic_cast<SideMark*>(c.get())) w.marks.push_back(m);
            }
        }
        for (auto& ch : o.children()) rec(*ch);
    };
    for (auto& r : e.active_scene().roots()) rec(*r);
    for (auto& r : e.persistent_scene().roots()) rec(*r);
    return w;
}

// The kept lists and flags against the walk.
void expect_matches_walk(Engine& e, const std::string& when) {
    SCOPED_TRACE(when);
    Walked w = walk(e);
    ComponentIndex& index = e.index();
    EXPECT_EQ(index.active_objects(), w.active);
    EXPECT_EQ(index.live(), w.live);
    EXPECT_EQ(index.of_type<Probe>(), w.probes);
    EXPECT_EQ(index.of_type<SideMark>(), w.marks);
    std::function<void(Object&)> flags = [&](Object& o) {
        EXPECT_EQ(o.active_in_hierarchy(), climbed_active(o)) << o.path();
        for (auto& ch : o.children()) flags(*ch);
    };
    for (auto& r : e.active_scene().roots()) flags(*r);
    for (auto& r : e.persistent_scene().roots()) flags(*r);
}

// R{r} / A{a} / A1{a1}, A2{a2, a2s}; R / B (inactive){b} / B1{b1}; then root S{s}.
struct Tree {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Object *R, *A, *A1, *A2, *B, *B1, *S;
    Probe *r, *a, *a1, *a2, *a2s, *b, *b1, *s;
    Tree() {
        R = &engine.create("R");
        A = &engine.create("A", R);
        A1 = &engine.create("A1", A);
        A2 = &engine.create("A2", A);
        B = &engine.create("B", R);
        B1 = &engine.create("B1", B);
        S = &engine.create("S");
        B->set_active(false);
        r = &R->add<Probe>(&log, "r");
        a = &A->add<Probe>(&log, "a");
        a1 = &A1->add<Probe>(&log, "a1");
        a2 = &A2->add<Probe>(&log, "a2");
        a2s = &A2->add<SideProbe>(&log, "a2s");
        b = &B->add<Probe>(&log, "b");
        b1 = &B1->add<Probe>(&log, "b1");
        s = &S->add<Probe>(&log, "s");
    }
    // The frame hooks of one frame, in order, and the other hooks they caused.
    std::vector<std::string> frame() {
        log.clear();
        engine.frame(1.0 / 60.0);
        return log;
    }
};

struct Case {
    const char* name;
    // Which probe acts, from its frame hook.
    Probe* Tree::*actor;
    std::function<void(Tree&)> action;
    std::vector<std::string> acting_frame;  // the log of the frame in which it acts
    std::vector<std::string> next_frame;
};

TEST(ComponentIndex, ChangesDuringAFramePassMatchTheTreeWalk) {
    const std::vector<std::string> all = {"r", "a", "a1", "a2", "a2s", "s"};
    const std::vector<Case> cases = {
        {"a component added during the pass runs from the next frame",
         &Tree::a,
         [](Tree& t) { t.A1->add<Probe>(&t.log, "new"); },
         {"r", "a", "new:enabled", "a1", "a2", "a2s", "s"},
         {"r", "a", "a1", "new", "a2", "a2s", "s"}},
        {"a component switched off later in the pass misses it",
         &Tree::a,
         [](Tree& t) { t.a2->set_enabled(false); },
         {"r", "a", "a2:disabled", "a1", "a2s", "s"},
         {"r", "a", "a1", "a2s", "s"}},
        {"a component switched off earlier in the pass ran already",
         &Tree::a2,
         [](Tree& t) { t.a1->set_enabled(false); },
         {"r", "a", "a1", "a2", "a1:disabled", "a2s", "s"},
         {"r", "a", "a2", "a2s", "s"}},
        {"a component switched back on later in the pass still runs",
         &Tree::a,
         [](Tree& t) {
             t.a2->set_enabled(false);
             t.a2->set_enabled(true);
         },
         {"r", "a", "a2:disabled", "a2:enabled", "a1", "a2", "a2s", "s"},
         all},
        {"a component destroyed during the pass goes at the end of the frame",
         &Tree::a,
         [](Tree& t) { t.engine.destroy(*t.a1); },
         {"r", "a", "a1", "a2", "a2s", "s", "a1:disabled", "a1:destroyed"},
         {"r", "a", "a2", "a2s", "s"}},
        {"re-parenting under an inactive parent stops the moved tree",
         &Tree::a,
         [](Tree& t) { t.A2->set_parent(t.B); },
         {"r", "a", "a2:disabled", "a2s:disabled", "a1", "s"},
         {"r", "a", "a1", "s"}},
        {"re-parenting out of an inactive parent puts the tree at its new place",
         &Tree::a,
         [](Tree& t) { t.B1->set_parent(t.A); },
         {"r", "a", "b1:enabled", "a1", "a2", "a2s", "s"},
         {"r", "a", "a1", "a2", "a2s", "b1", "s"}},
        {"re-parenting between active parents moves the tree to its new place",
         &Tree::r,
         [](Tree& t) { t.A1->set_parent(t.S); },
         all,
         {"r", "a", "a2", "a2s", "s", "a1"}},
        {"destroying a parent with enabled children takes them at the end of the frame",
         &Tree::r,
         [](Tree& t) { t.engine.destroy(*t.A); },
         {"r", "a", "a1", "a2", "a2s", "s", "a:disabled", "a:destroyed", "a1:disabled",
          "a1:destroyed", "a2:disabled", "a2:destroyed", "a2s:disabled", "a2s:destroyed"},
         {"r", "s"}},
        {"deactivated and activated again in one pass, a later object still runs",
         &Tree::a,
         [](Tree& t) {
             t.A2->set_active(false);
             t.A2->set_active(true);
         },
         {"r", "a", "a2:disabled", "a2s:disabled", "a2:enabled", "a2s:enabled", "a1", "a2", "a2s",
          "s"},
         all},
        {"activated and deactivated again in one pass, an inactive object stays out",
         &Tree::a,
         [](Tree& t) {
             t.B->set_active(true);
             t.B->set_active(false);
         },
         {"r", "a", "b:enabled", "b1:enabled", "b:disabled", "b1:disabled", "a1", "a2", "a2s", "s"},
         all},
        {"a component added to an inactive object stays out",
         &Tree::a,
         [](Tree& t) { t.B1->add<Probe>(&t.log, "new"); },
         {"r", "a", "a1", "a2", "a2s", "s"},
         all},
        {"a tree kept on load comes after the active scene's",
         &Tree::s,
         [](Tree& t) { t.engine.keep_on_load(*t.R); },
         all,
         {"s", "r", "a", "a1", "a2", "a2s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        t.engine.frames(1);  // everything started
        expect_matches_walk(t.engine, "before");
        (t.*c.actor)->action = [&t, &c] { c.action(t); };
        EXPECT_EQ(t.frame(), c.acting_frame);
        expect_matches_walk(t.engine, "after the acting frame");
        EXPECT_EQ(t.frame(), c.next_frame);
        expect_matches_walk(t.engine, "after the next frame");
    }
}

TEST(ComponentIndex, AFrameThatChangesNothingKeepsTheLists) {
    std::vector<std::string> log;
    Engine engine;
    Object& o = engine.create("o");
    Probe& p = o.add<Probe>(&log, "p");
    engine.frames(2);
    auto before = engine.index().rebuilds();
    engine.frames(5);
    EXPECT_EQ(engine.index().rebuilds(), before);
    // Setting what already holds is no change either.
    o.set_active(true);
    p.set_enabled(true);
    engine.frames(1);
    EXPECT_EQ(engine.index().rebuilds(), before);
    o.set_active(false);
    engine.frames(1);
    EXPECT_GT(engine.index().rebuilds(), before);
    EXPECT_TRUE(engine.index().live().empty());
}

TEST(ComponentIndex, RememberedCastsAnswerAsDynamicCast) {
    std::vector<std::string> log;
    Engine engine;
    Object& o = engine.create("o");
    // Two concrete types whose side interface sits at different offsets; each asked twice,
    // so the second answer comes from what the first remembered.
    struct OtherSide : Probe, SideMark {
        using Probe::Probe;
    };
    Component& first = o.add<SideProbe>(&log, "first");
    Component& second = o.add<OtherSide>(&log, "second");
    Component& plain = o.add<Probe>(&log, "plain");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (Component* c : {&first, &second, &plain}) {
            EXPECT_EQ(c->as<SideMark>(), dynamic_cast<SideMark*>(c));
            EXPECT_EQ(c->as<Padded>(), dynamic_cast<Padded*>(c));
            EXPECT_EQ(c->as<Probe>(), dynamic_cast<Probe*>(c));
        }
    }
    ASSERT_NE(first.as<SideMark>(), nullptr);
    EXPECT_EQ(first.as<SideMark>()->side_value, 7);
    EXPECT_EQ(o.get<SideMark>(), dynamic_cast<SideMark*>(&first));
}

}  // namespace
