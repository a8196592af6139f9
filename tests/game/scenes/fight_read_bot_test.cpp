// A first-time player who knows nothing but what the screen shows: the target marker,
// its edge arrow, the depth hint at the kite, the two strengths of the patch bar. The
// bot reads those objects and texts and presses what they suggest; with the read-outs
// hidden it wanders the sky as a new player does, tapping through any fight it finds.
// Counted in game frames, never wall time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "state/PlayState.h"
#include "state/PrefKeys.h"

namespace {

constexpr int kFps = 60;
// Where the bot's thumb grips the joystick, and how far it drags.
const eng::Vec2 kGrip{330, 330};
constexpr float kDrag = 90;

struct Outcome {
    bool patched_in_time = false;  // first fight within 60 s of the objective closing
    bool won = false;              // level 1 complete
};

class NaiveBot {
  public:
    NaiveBot(uint64_t seed, bool hints) : hints_(hints), seed_(seed) {
        Reset_Shared_Play_State();
        store.set_int(keys::MODE_SELECT, 2);
        store.set_int(keys::LVL_NO, 1);
        engine.rng().seed(seed);
        input = &engine.add_system<eng::Input>();
        engine.add_system<eng::UiSystem>();
        engine.add_system<eng::PhysicsWorld>();
        register_scenes(engine);
        engine.load_scene_now("PlayArea");
    }

    Outcome play() {
        Outcome out;
        engine.frames(2);
        // A first play: the how-to card, then the objective; the bot closes both.
        if (shown("BT_Tutorial_OK")) press("BT_Tutorial_OK");
        engine.frames(10);
        if (!shown("BT_Info_Dialog_OK")) return out;
        press("BT_Info_Dialog_OK");
        if (!hints_) hide_read_outs();
        for (int f = 0; f < 300 * kFps; ++f) {
            if (shown("HealthBar_Obj") && f < 60 * kFps) out.patched_in_time = true;
            if (shown("LVL_Complete_Can") || shown("Reward_Collect_Can")) {
                out.won = true;
                break;
            }
            if (shown("LVL_Failed_Can_QuickMode")) break;
            decide(f);
            engine.frames(1);
        }
        let_go();
        return out;
    }

  private:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::Input* input = nullptr;
    bool hints_;
    uint64_t seed_;
    bool gripping_ = false;
    float wander_ = 0;

    eng::Object* find(const char* name) { return engine.find(name); }
    bool shown(const char* name) {
        eng::Object* o = find(name);
        return o && o->active_in_hierarchy();
    }
    void press(const char* name) {
        if (eng::Object* o = find(name)) eng::press_button(*o);
    }
    std::string text_of(const char* name) {
        eng::Object* o = find(name);
        auto* t = o && o->active_in_hierarchy() ? o->get<eng::Text>() : nullptr;
        return t ? t->text() : "";
    }
    // The first number in a text ("YOU DHIL 22" -> 22).
    static int number_in(const std::string& s) {
        size_t i = s.find_first_of("0123456789");
        return i == std::string::npos ? -1 : std::atoi(s.c_str() + i);
    }
    void hide_read_outs() {
        for (const char* n : {"Fight_Read", "Patch_Strengths", "Patch_Why_Can"})
            if (eng::Object* o = find(n)) o->set_active(false);
    }

    // The thumb on the joystick, dragged toward `degrees` (0 up, 90 left).
    void steer(float degrees) {
        const float a = degrees * eng::kDegToRad;
        const eng::Vec2 to = kGrip + eng::Vec2{-std::sin(a), std::cos(a)} * kDrag;
        if (!gripping_) {
            input->touch_begin(1, kGrip);
            engine.frames(1);
            gripping_ = true;
        }
        input->touch_move(1, to);
    }
    void let_go() {
        if (!gripping_) return;
        input->touch_end(1, kGrip);
        gripping_ = false;
    }
    static float heading_of(eng::Object& o) { return o.local_euler().z; }
    // The way from the screen's centre (where the camera keeps the kite) to a UI object.
    float heading_to(eng::Object& o) {
        auto* rt = o.get<eng::RectTransform>();
        const eng::Vec2 p = rt ? rt->world_pivot() : eng::Vec2{960, 540};
        const eng::Vec2 d = p - eng::Vec2{960, 540};
        return std::atan2(-d.x, d.y) * eng::kRadToDeg;
    }

    void decide(int f) {
        // In a fight: tap the control the bar names until the player's figure leads.
        if (shown("HealthBar_Obj")) {
            let_go();
            const std::string you = text_of("Patch_You_TXT");
            const int mine = number_in(you), theirs = number_in(text_of("Patch_Them_TXT"));
            // Behind or close: tap fast; ahead: keep tapping often enough not to drop back.
            const bool behind = mine < 0 || theirs < 0 || mine <= theirs + 3;
            if (f % (behind ? 7 : 20) == 0)
                press(you.find("KHECH") != std::string::npos ? "BT_TAP_Khech" : "BT_TAP_Dhil");
            return;
        }
        const std::string hint = text_of("Depth_Hint_TXT");
        if (!hint.empty()) {
            if (shown("Depth_Hint_Arrow"))
                steer(heading_of(*find("Depth_Hint_Arrow")));
            else
                let_go();
            if (f % 15 == 0) {
                if (hint.find("DHIL") != std::string::npos) press("BT_TAP_Dhil");
                if (hint.find("KHECH") != std::string::npos) press("BT_TAP_Khech");
            }
            return;
        }
        if (shown("Target_Edge_Arrow")) {
            steer(heading_of(*find("Target_Edge_Pointer")));
            return;
        }
        if (shown("Target_Bracket")) {
            steer(heading_to(*find("Target_Bracket")));
            return;
        }
        // Nothing to read: wander, turning every two seconds, letting line out now and then.
        if (f % (2 * kFps) == 0) wander_ = static_cast<float>((seed_ * 97 + f / kFps * 53) % 360);
        steer(wander_);
        if (f % 40 == 0) press("BT_TAP_Dhil");
    }
};

struct Tally {
    int patched = 0, won = 0;
};

Tally play_level_1(bool hints, int seeds) {
    Tally t;
    for (int s = 1; s <= seeds; ++s) {
        NaiveBot bot(static_cast<uint64_t>(s), hints);
        Outcome o = bot.play();
        t.patched += o.patched_in_time;
        t.won += o.won;
    }
    return t;
}

}  // namespace

// Twenty seeds of level 1 with the read-outs, and the same twenty with them hidden:
// the read-outs must bring the first fight within a minute and the level's win.
TEST(FightReadBot, ANewPlayerReadingTheScreenCutsAKiteOnLevel1) {
    const Tally after = play_level_1(true, 20);
    const Tally before = play_level_1(false, 20);
    std::printf("read-outs shown: first patch within 60 s in %d of 20, level won in %d of 20\n",
                after.patched, after.won);
    std::printf("read-outs hidden: first patch within 60 s in %d of 20, level won in %d of 20\n",
                before.patched, before.won);
    EXPECT_GE(after.patched, 16);
    EXPECT_GE(after.won, 12);
    EXPECT_GT(after.won, before.won);
}
