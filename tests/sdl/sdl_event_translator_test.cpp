/*
 * Feeds hand-made SDL events through SdlEventTranslator into an Input and checks the keys, touches
 * and wheel turns that come out. Each fixture test follows the same order: feed events, call latch
 * to make them the current frame, then read the Input. The translator and the Input live for the
 * whole test, so held keys, finger ids and the mouse press carry over from one latch to the next.
 * Window positions go in with y down and come out in canvas units with y up.
 */
#include "platform/backend/sdl/sdl_event_translator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

using namespace eng;

namespace {

SDL_Event key_event(Uint32 type, SDL_Keycode sym, int repeat = 0) {
    // Value-initialising zeroes the fields a helper does not set, so no stray data reaches the
    // translator.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    // SDL's finger id is an arbitrary number, while x and y are fractions of the window from 0 to
    // 1, not pixels.
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event wheel(int x, int y, float dx, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    // The cast truncates, so half a notch is 0 here and survives just in preciseX. That lets the
    // touchpad case fail if the whole-number fields were used.
    e.wheel.x = static_cast<Sint32>(dx);
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.direction = direction;
    return e;
}

struct KeyCase {
    SDL_Keycode sym;
    Key key;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, SdlKeysBecomeEngineKeys) {
    auto k = SdlEventTranslator::key_for(GetParam().sym);
    // Must stop the test when the key is unmapped, since dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(*k, GetParam().key);
}

// Several SDL keys may share one engine key: the Android back button acts as Escape, and the
// keypad's Enter and 5 act as Return and Num5.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMap,
    ::testing::Values(KeyCase{SDLK_UP, Key::Up}, KeyCase{SDLK_DOWN, Key::Down},
                      KeyCase{SDLK_LEFT, Key::Left}, KeyCase{SDLK_RIGHT, Key::Right},
                      KeyCase{SDLK_ESCAPE, Key::Escape}, KeyCase{SDLK_AC_BACK, Key::Escape},
                      KeyCase{SDLK_SPACE, Key::Space}, KeyCase{SDLK_RETURN, Key::Return},
                      KeyCase{SDLK_KP_ENTER, Key::Return}, KeyCase{SDLK_BACKSPACE, Key::Backspace},
                      KeyCase{SDLK_TAB, Key::Tab}, KeyCase{SDLK_LSHIFT, Key::LeftShift},
                      KeyCase{SDLK_RSHIFT, Key::RightShift}, KeyCase{SDLK_w, Key::W},
                      KeyCase{SDLK_a, Key::A}, KeyCase{SDLK_s, Key::S}, KeyCase{SDLK_d, Key::D},
                      KeyCase{SDLK_z, Key::Z}, KeyCase{SDLK_0, Key::Num0},
                      KeyCase{SDLK_9, Key::Num9}, KeyCase{SDLK_KP_5, Key::Num5}));

TEST(KeyMap, UnknownKeysAreIgnored) {
    EXPECT_FALSE(SdlEventTranslator::key_for(SDLK_F7).has_value());
}

class Translator : public ::testing::Test {
  protected:
    // A 1280 x 720 window: canvas scale 2/3, no bars.
    CanvasMapping points = CanvasMapping::fit(1280, 720);
    Input input;
    SdlEventTranslator tr;

    void feed(const SDL_Event& e) { tr.translate(e, points, input); }
};

TEST_F(Translator, KeysPressAndReleaseAndRepeatsAreNotNewPresses) {
    feed(key_event(SDL_KEYDOWN, SDLK_UP));
    input.latch();
    EXPECT_TRUE(input.key_down(Key::Up));
    // The repeat flag is set: the key must stay held, yet key_down must not report a second press.
    feed(key_event(SDL_KEYDOWN, SDLK_UP, 1));
    input.latch();
    EXPECT_TRUE(input.key(Key::Up));
    EXPECT_FALSE(input.key_down(Key::Up));
    feed(key_event(SDL_KEYUP, SDLK_UP));
    input.latch();
    EXPECT_TRUE(input.key_up(Key::Up));
    EXPECT_FALSE(input.key(Key::Up));
}

TEST_F(Translator, TheMouseIsTouchZeroInCanvasUnitsWithYUp) {
    // The window centre: 640 / (2/3) = 960 and 360 / (2/3) = 540. Flipping y leaves 540 unchanged,
    // so the corners below are what prove the flip.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 640, 360));
    input.latch();
    const Touch* t = input.touch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->position.x, 960, 0.01f);
    EXPECT_NEAR(t->position.y, 540, 0.01f);
    EXPECT_EQ(t->phase, Touch::Phase::Began);

    feed(mouse_motion(0, 0));  // the window's top-left is the canvas's top-left
    input.latch();
    EXPECT_NEAR(input.touch(0)->position.x, 0, 0.01f);
    EXPECT_NEAR(input.touch(0)->position.y, 1080, 0.01f);
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Moved);

    // The release carries its own position, with no motion event before it: the bottom-right
    // corner becomes (1920, 0).
    feed(mouse_button(SDL_MOUSEBUTTONUP, 1280, 720));
    input.latch();
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Ended);
    EXPECT_NEAR(input.touch(0)->position.x, 1920, 0.01f);
    EXPECT_NEAR(input.touch(0)->position.y, 0, 0.01f);
}

TEST_F(Translator, MouseMotionWithoutAButtonIsNoTouch) {
    feed(mouse_motion(100, 100));
    input.latch();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(Translator, MouseEventsMadeUpFromFingersAreNotCountedTwice) {
    // SDL_TOUCH_MOUSEID marks a mouse event SDL derived from a finger; the finger event already
    // makes the touch.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    input.latch();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(Translator, FingersGetTheLowestFreeIdFromOne) {
    // The ids follow arrival, not SDL's numbers: 9001 becomes touch 1 and 42 becomes touch 2, as 0
    // belongs to the mouse.
    feed(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    input.latch();
    ASSERT_EQ(input.touches().size(), 2u);
    ASSERT_NE(input.touch(1), nullptr);
    ASSERT_NE(input.touch(2), nullptr);
    EXPECT_NEAR(input.touch(1)->position.x, 960, 0.01f);
    EXPECT_NEAR(input.touch(2)->position.x, 480, 0.01f);
    // 0.75 of the height is 540 pixels, or 810 canvas units from the top, hence 1080 - 810 = 270
    // from the bottom.
    EXPECT_NEAR(input.touch(2)->position.y, 270, 0.01f);

    feed(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // The ended touch is still readable under id 1 in this frame, before the next finger takes
    // that id.
    input.latch();
    EXPECT_EQ(input.touch(1)->phase, Touch::Phase::Ended);
    feed(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));  // takes the freed id 1
    feed(finger(SDL_FINGERMOTION, 42, 0.3f, 0.75f));
    input.latch();
    ASSERT_NE(input.touch(1), nullptr);
    EXPECT_NEAR(input.touch(1)->position.x, 192, 0.01f);
    // Finger 42 keeps id 2 although a lower id was freed and given away in the meantime.
    EXPECT_EQ(input.touch(2)->phase, Touch::Phase::Moved);
}

TEST_F(Translator, TheWheelTurnsAtThePointerInNotchesWithDownNegativeWhateverTheScrollSetting) {
    struct Case {
        const char* name;
        SDL_Event event;
        Vec2 notches;
    };
    const Case cases[] = {
        {"one notch down", wheel(640, 360, 0, -1), {0, -1}},
        {"a touchpad's part of a notch up and right", wheel(640, 360, 0.5f, 0.25f), {0.5f, 0.25f}},
        {"natural scrolling reports down as up",
         wheel(640, 360, 0, 2, SDL_MOUSEWHEEL_FLIPPED),
         {0, -2}},
    };
    // The cases share one Input, so a turn left over from the previous case would make the count
    // below 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed(c.event);
        input.latch();
        ASSERT_EQ(input.wheel_turns().size(), 1u);
        const WheelTurn& w = input.wheel_turns()[0];
        EXPECT_NEAR(w.position.x, 960, 0.01f);
        EXPECT_NEAR(w.position.y, 540, 0.01f);
        EXPECT_FLOAT_EQ(w.notches.x, c.notches.x);
        EXPECT_FLOAT_EQ(w.notches.y, c.notches.y);
        // A turn belongs to one frame, and no touch comes of it.
        EXPECT_TRUE(input.touches().empty());
        // Latching again with nothing fed stands for the next frame.
        input.latch();
        EXPECT_TRUE(input.wheel_turns().empty());
    }
    // The top-left of the window is the top-left of the canvas.
    feed(wheel(0, 0, 0, 1));
    input.latch();
    ASSERT_EQ(input.wheel_turns().size(), 1u);
    EXPECT_NEAR(input.wheel_turns()[0].position.y, 1080, 0.01f);
    // Turns that SDL made up from a touch screen are not the mouse's.
    feed(wheel(10, 10, 0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    input.latch();
    EXPECT_TRUE(input.wheel_turns().empty());
}

TEST_F(Translator, ReleaseAllEndsTouchesAndLetsGoOfKeys) {
    feed(key_event(SDL_KEYDOWN, SDLK_w));
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100));
    feed(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    input.latch();
    // No key-up, button-up or finger-up is fed: the releases come from what the translator and
    // Input hold, and are read after the next latch.
    tr.release_all(input);
    input.latch();
    EXPECT_FALSE(input.key(Key::W));
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Ended);
    EXPECT_EQ(input.touch(1)->phase, Touch::Phase::Ended);
    // The next click starts a new touch.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.latch();
    // Began rather than Moved shows that the earlier press was forgotten, even though its
    // button-up never arrived.
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Began);
}

}  // namespace
