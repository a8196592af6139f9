/*
 * Checks how queued key events turn into per-frame key state, how names map to keys, and what
 * input answers when no engine exists. Presses and releases wait until a frame latches them, and
 * game hooks in that frame then read the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace eng;

namespace {
struct KeyScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
};
}  // namespace

// key_down and key_up are edges that last a single frame, while key reports the level between
// them.
TEST(Keys, KeyDownLastsOneFrameWhileTheKeyStaysHeld) {
    KeyScene s;
    s.in.press_key(Key::Escape);
    EXPECT_FALSE(s.in.key_down(Key::Escape));  // queued until the frame latches it
    s.engine.frames(1);
    EXPECT_TRUE(s.in.key_down(Key::Escape));
    EXPECT_TRUE(s.in.key(Key::Escape));
    s.engine.frames(1);
    EXPECT_FALSE(s.in.key_down(Key::Escape));
    EXPECT_TRUE(s.in.key(Key::Escape));
    s.in.release_key(Key::Escape);
    s.engine.frames(1);
    EXPECT_TRUE(s.in.key_up(Key::Escape));
    EXPECT_FALSE(s.in.key(Key::Escape));
    s.engine.frames(1);
    EXPECT_FALSE(s.in.key_up(Key::Escape));
}

// Both edges show up in the same frame although the key is already up by then. Code that looked
// only at key would miss such a quick tap.
TEST(Keys, APressAndReleaseBetweenTwoFramesIsStillSeenDown) {
    KeyScene s;
    s.in.press_key(Key::Up);
    s.in.release_key(Key::Up);
    s.engine.frames(1);
    EXPECT_TRUE(s.in.key_down(Key::Up));
    EXPECT_TRUE(s.in.key_up(Key::Up));
    EXPECT_FALSE(s.in.key(Key::Up));
    s.engine.frames(1);
    EXPECT_FALSE(s.in.key_down(Key::Up));
}

TEST(Keys, TheGameSeesTheKeyInItsFrameHooks) {
    struct Reader : Component {
        std::vector<bool>* seen;
        explicit Reader(std::vector<bool>* s) : seen(s) {}
        void on_frame() override { seen->push_back(input().key_down(Key::Space)); }
    };
    // Must outlive the scene, whose Reader writes through a raw pointer to it.
    std::vector<bool> seen;
    KeyScene s;
    s.engine.create("reader").add<Reader>(&seen);
    s.in.press_key(Key::Space);
    s.engine.frames(2);
    std::vector<bool> expect = {true, false};
    EXPECT_EQ(seen, expect);
}

TEST(Keys, NamesForScripts) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Lookup ignores case, as "space" and "d" show, and "Enter" is a second name for Return. A
    // name with extra letters, like "Upp", gives no key instead of the closest match.
    const std::vector<Case> cases = {
        {"Escape", Key::Escape},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Space", Key::Space},
        {"space", Key::Space},
        {"W", Key::W},
        {"d", Key::D},
        {"7", Key::Num7},
        {"LeftShift", Key::LeftShift},
        {"Return", Key::Return},
        {"Enter", Key::Return},
        {"", std::nullopt},
        {"Jump", std::nullopt},
        {"Upp", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
    // Each key's name has to lead back to that same key, so a new key without a name of its own
    // fails here.
    for (int i = 0; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
}

// Needs every earlier engine to be gone, which the first assertion checks.
TEST(Keys, WithoutAnEngineInputIsAnEmptyStandIn) {
    ASSERT_EQ(Engine::current(), nullptr);
    EXPECT_FALSE(input().key(Key::Space));
    EXPECT_TRUE(input().touches().empty());
    EXPECT_FALSE(virtual_buttons().held("moveLeft"));
}
