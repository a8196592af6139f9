/*
 * Checks that typed text lasts for one frame and that capturing text hides keys from the game.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace eng;

// Pieces fed between two frames are joined in order, and a non-ASCII letter arrives whole.
TEST(InputText, TypedTextBelongsToExactlyOneFrameInOrder) {
    Engine engine;
    Input& in = engine.add_system<Input>();
    in.feed_text("Pa");
    in.feed_text("tang");
    EXPECT_EQ(in.typed_text(), "");  // nothing before the frame latches it
    engine.frames(1);
    EXPECT_EQ(in.typed_text(), "Patang");
    engine.frames(1);
    EXPECT_EQ(in.typed_text(), "");
    in.feed_text("ä");
    engine.frames(1);
    EXPECT_EQ(in.typed_text(), "ä");
}

TEST(InputText, CaptureSilencesTheGamesKeyReadersAtOnceAndReleasesThemAgain) {
    Engine engine;
    Input& in = engine.add_system<Input>();
    in.press_key(Key::Down);
    engine.frames(1);
    ASSERT_TRUE(in.key_down(Key::Down));
    in.set_text_captured(true);
    // Takes effect within the frame, for every hook that reads after it.
    EXPECT_FALSE(in.key_down(Key::Down));
    EXPECT_FALSE(in.key(Key::Down));
    EXPECT_TRUE(in.raw_key_down(Key::Down));
    // Capture only masks the key state. With no frame run in between, the held key is readable
    // again immediately.
    in.set_text_captured(false);
    EXPECT_TRUE(in.key(Key::Down));
}
