// The back key and the stack of closable panels: which shown panel is on top, and
// that the key closes only that one and is then gone for the rest of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closable_panel.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// Records, in the frame hooks, whether the back key still went down.
struct BackReader : Component {
    int seen = 0;
    void on_frame() override {
        if (input().key_down(Key::Escape)) ++seen;
    }
};

class PanelStackTest : public testing::Test {
  protected:
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    std::vector<std::string> closed;

    // A canvas root drawn at `order`.
    Object& canvas(const std::string& name, int order) {
        Object& o = engine.create(name);
        o.add<Canvas>(order);
        return o;
    }
    // A hidden panel under `parent` that logs its name when the back key closes it.
    Object& panel(Object& parent, const std::string& name, int rank = 0) {
        Object& o = engine.create(name, &parent);
        o.set_active(false);
        o.add<ClosablePanel>(
            [this, &o] {
                closed.push_back(o.name());
                o.set_active(false);
            },
            rank);
        return o;
    }
    std::string top() const {
        ClosablePanel* p = ui.panels().top();
        return p ? p->object().name() : "";
    }
    void back() {
        in.press_key(Key::Escape);
        engine.frames(1);
        in.release_key(Key::Escape);
        engine.frames(1);
    }
};

// One way of showing panels and the panel that must be on top afterwards.
struct TopCase {
    const char* what;
    std::vector<const char*> show;  // in this order
    const char* top;
};

class WhichPanelIsOnTop : public PanelStackTest, public testing::WithParamInterface<TopCase> {};

TEST_P(WhichPanelIsOnTop, ByLayerThenRankThenTheLastShown) {
    // Two canvases: "low" drawn at 10, "high" at 40. On "low": a plain panel A, a
    // second plain panel B and a panel R of rank 5; on "high": H, and N inside a
    // canvas of its own nested under "high" at order 0 (it draws with "high").
    Object& low = canvas("low", 10);
    Object& high = canvas("high", 40);
    panel(low, "A");
    panel(low, "B");
    panel(low, "R", 5);
    panel(high, "H");
    Object& inner = engine.create("inner", &high);
    inner.add<Canvas>(0);
    panel(inner, "N");
    for (const char* name : GetParam().show) engine.active_scene().find_any(name)->set_active(true);
    EXPECT_EQ(top(), GetParam().top) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhichPanelIsOnTop,
    testing::Values(TopCase{"nothing shown", {}, ""},
                    TopCase{"the later of two equals", {"A", "B"}, "B"},
                    TopCase{"shown in the other order", {"B", "A"}, "A"},
                    TopCase{"a rank wins over a later panel", {"R", "A", "B"}, "R"},
                    TopCase{"a higher canvas wins over a rank", {"H", "R"}, "H"},
                    TopCase{"a nested canvas draws with its outer one", {"N", "R", "B"}, "N"},
                    TopCase{"the later of two on the high canvas", {"N", "H", "A"}, "H"}));

TEST_F(PanelStackTest, TheBackKeyClosesOnlyThePanelOnTopAndIsTakenForTheFrame) {
    Object& c = canvas("c", 0);
    Object& a = panel(c, "A");
    Object& b = panel(c, "B");
    auto& reader = engine.create("reader").add<BackReader>();
    a.set_active(true);
    b.set_active(true);
    back();
    EXPECT_EQ(closed, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(a.active_self());
    EXPECT_EQ(reader.seen, 0) << "the key that closed a panel reaches no frame hook";
    back();
    EXPECT_EQ(closed, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(reader.seen, 0);
    // Nothing shown: the key is the game's.
    back();
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(reader.seen, 1);
}

TEST_F(PanelStackTest, HiddenOrDestroyedPanelsLeaveAndAPlainPanelIsHidden) {
    Object& c = canvas("c", 0);
    Object& plain = engine.create("plain", &c);
    plain.add<ClosablePanel>();  // no close of its own: the back key hides it
    Object& a = panel(c, "A");
    Object& b = panel(c, "B");
    a.set_active(true);
    b.set_active(true);
    EXPECT_EQ(ui.panels().size(), 3u);
    b.set_active(false);
    EXPECT_EQ(top(), "A");
    engine.destroy(a);
    engine.frames(1);
    EXPECT_EQ(top(), "plain");
    back();
    EXPECT_FALSE(plain.active_self());
    EXPECT_EQ(ui.panels().size(), 0u);
    // A panel hidden with its parent leaves too, and comes back with it.
    plain.set_active(true);
    c.set_active(false);
    EXPECT_EQ(top(), "");
    c.set_active(true);
    EXPECT_EQ(top(), "plain");
}

TEST_F(PanelStackTest, ATextFieldWithTheKeyboardKeepsTheBackKeyFromThePanels) {
    Object& c = canvas("c", 0);
    Object& a = panel(c, "A");
    a.set_active(true);
    in.set_text_captured(true);
    back();
    EXPECT_TRUE(a.active_self());
    in.set_text_captured(false);
    back();
    EXPECT_FALSE(a.active_self());
}

}  // namespace
