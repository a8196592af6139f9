// The name tag of a player made in the online room keeps off the room's HUD controls (over a
// turn button it is drawn beside the button instead), and its icon off its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flight/bl_DrawName.h"
#include "game/scenes/scene_game.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/online_player_template.h"
#include "state/PrefKeys.h"

namespace {

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(NameTagScene, ATagOverAHudControlIsDrawnClearOfIt) {
    SceneGame g(
        "PlayArea_IND_Online",
        {{keys::FirstTime_Tutorial_Open, 100}, {keys::MODE_SELECT, 1}, {keys::ONLINE_MODE, 1}});
    eng::Engine& engine = g.engine;
    engine.frames(1);

    eng::Object* player = engine.instantiate(kOnlinePlayerTemplate, {0, 0, 0}, eng::Quat{});
    ASSERT_NE(player, nullptr);
    engine.frames(1);
    bl_DrawName* tag = player->get_in_children<bl_DrawName>();
    ASSERT_NE(tag, nullptr);
    for (const char* control : {"EVE_Rotate_Left", "EVE_Rotate_Right", "BT_TAP_Dhil",
                                "BT_TAP_Khech", "BT_RESET_Button", "Joystick_Base"}) {
        const eng::Object* o = engine.find(control);
        ASSERT_NE(o, nullptr) << control;
        EXPECT_NE(std::find(tag->Keep_Clear_Of.begin(), tag->Keep_Clear_Of.end(), o),
                  tag->Keep_Clear_Of.end())
            << control;
    }

    // The flyer's head seen just over the middle of the right turn button.
    eng::Object& button = *engine.find("EVE_Rotate_Right");
    const eng::Rect under = button.get<eng::RectTransform>()->world_rect();
    eng::Camera* cam =
        tag->main && tag->main->active_and_enabled() ? tag->main : eng::Camera::drawing(engine);
    ASSERT_NE(cam, nullptr);
    const eng::Vec2 centre = under.center();
    eng::Object& head = engine.create("Head_Stand_In");
    head.set_position(cam->canvas_to_world(eng::to_draw_space(centre), 30));
    tag->m_Target = &head;
    engine.frames(1);

    const eng::Object& icon = *tag->m_HideTexture;
    ASSERT_TRUE(icon.active_in_hierarchy());
    const eng::Object* disc = icon.find_child("Name_Icon_Disc");
    ASSERT_NE(disc, nullptr);
    const eng::Rect name = tag->m_Skin->object().get<eng::RectTransform>()->world_rect();
    for (const eng::Object* part : {&icon, disc}) {
        SCOPED_TRACE(part->name());
        const eng::Rect drawn = part->get<eng::RectTransform>()->world_rect();
        EXPECT_FALSE(overlaps(drawn, under));
        for (const eng::Object* o : tag->Keep_Clear_Of)
            if (o->active_in_hierarchy())
                EXPECT_FALSE(overlaps(drawn, o->get<eng::RectTransform>()->world_rect()))
                    << o->name();
        // Beside it, not across the screen.
        EXPECT_LT((drawn.center() - centre).length(), 250);
    }
    // The disc stands left of the name: it covers none of its letters.
    EXPECT_LE(disc->get<eng::RectTransform>()->world_rect().max.x, name.min.x);
}

}  // namespace
