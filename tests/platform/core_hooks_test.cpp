/*
 * Checks when the engine calls a component's hooks and in what order. A recording component
 * appends one tagged entry per hook to a log the test owns; the tests then switch objects, run
 * frames or destroy, and compare the log. Some hooks run inside the call that causes them, others
 * only within a frame, so several tests read the log before and after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace eng;

namespace {
// Holds a plain pointer to the log and does not own it, so the log has to live longer than the
// component.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void on_created() override { log->push_back(tag + ":created"); }
    void on_enabled() override { log->push_back(tag + ":enabled"); }
    void on_disabled() override { log->push_back(tag + ":disabled"); }
    void on_start() override { log->push_back(tag + ":start"); }
    void on_step() override { log->push_back(tag + ":step"); }
    void on_frame() override { log->push_back(tag + ":frame"); }
    void on_late_frame() override { log->push_back(tag + ":late"); }
    void on_destroyed() override { log->push_back(tag + ":destroyed"); }
};

int count(const std::vector<std::string>& log, const std::string& s) {
    return static_cast<int>(std::count(log.begin(), log.end(), s));
}
}  // namespace

TEST(Hooks, CreatedRunsAtFirstActivationOfAnObjectBuiltInactive) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Object& o = engine.create("a");
    // Switched off before the component is added; on an active object the add itself would run the
    // created and enabled hooks.
    o.set_active(false);
    o.add<Recorder>(&log, "a");
    EXPECT_TRUE(log.empty());
    engine.frames(2);
    EXPECT_TRUE(log.empty());
    o.set_active(true);
    // Both hooks ran inside set_active, with no frame in between.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "a:created");
    EXPECT_EQ(log[1], "a:enabled");
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(count(log, "a:created"), 1);
    EXPECT_EQ(count(log, "a:enabled"), 2);
    EXPECT_EQ(count(log, "a:disabled"), 1);
}

TEST(Hooks, StartRunsOnceBeforeTheFirstStepOrFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    engine.create("a").add<Recorder>(&log, "a");
    engine.frame(0.05);  // two physics steps are due in this frame
    // The whole log is compared, so this also fixes that start comes once ahead of both steps, and
    // that the frame hooks follow the last step.
    std::vector<std::string> expect = {"a:created", "a:enabled", "a:start", "a:step",
                                       "a:step",    "a:frame",   "a:late"};
    EXPECT_EQ(log, expect);
    engine.frame(0.001);  // no step due
    EXPECT_EQ(count(log, "a:start"), 1);
    EXPECT_EQ(log.back(), "a:late");
}

TEST(Hooks, ChildOfInactiveParentIsInactiveAndWakesWithIt) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Object& p = engine.create("p");
    Object& c = engine.create("c", &p);
    p.set_active(false);
    c.add<Recorder>(&log, "c");
    // The child's own flag stays true; only the parent's state makes it inactive. That is why
    // waking the parent is enough below.
    EXPECT_TRUE(c.active_self());
    EXPECT_FALSE(c.active_in_hierarchy());
    engine.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
    p.set_active(true);
    EXPECT_EQ(count(log, "c:created"), 1);
}

TEST(Hooks, DestructionIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Object& a = engine.create("a");
    a.add<Recorder>(&log, "a");
    // Gets the created, enabled and start hooks out of the way before the destroy is requested.
    engine.frame(1.0 / 60);
    engine.destroy(a);
    EXPECT_NE(engine.find("a"), nullptr);  // still there until the frame ends
    // From here the log holds only the frame that carries out the destruction.
    log.clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.find("a"), nullptr);
    // It still got this frame's hooks, then disabled and destroyed at the end.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "a:disabled");
    EXPECT_EQ(log.back(), "a:destroyed");
}
