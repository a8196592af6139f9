// The end of a game: the level-complete panel, its reward panel, the game-over
// result panel, and the result camera that swings round behind the kite. The result
// panels sit on the right so that the camera's picture of the kite stays in view.
#include <array>

#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/OrbitAroundCamera.h"
#include "play/Playarea.h"
#include "presentation/NEW_Reward_Kite_Reel.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_parts.h"
#include "scenes/play_dialogs_ui.h"
#include "state/PrefKeys.h"

using namespace dialog_ui;

namespace {

constexpr eng::Vec2 kPanelAnchor{1, 0.5f};
constexpr eng::Vec2 kPanelSize{880, 880};
// A margin from the right edge, and the panel's foot on the controls' floor: clear of
// the banner ad the end sequences show along the bottom edge, with room left above.
constexpr float kPanelMargin = 80;
constexpr eng::Vec2 kPanelPos{-kPanelMargin - kPanelSize.x / 2,
                              kControlsFloor + kPanelSize.y / 2 - eng::kCanvasHeight / 2};

// One picture per level (index = level number; 0 is never shown), in each country's colours.
const std::vector<Picture>& reward_kites(int country) {
    static std::array<std::vector<Picture>, 2> sets;
    std::vector<Picture>& set = sets[country == 1 ? 0 : 1];
    if (!set.empty()) return set;
    static const eng::Color india[] = {{0.98f, 0.55f, 0.12f, 1}, {0.1f, 0.55f, 0.25f, 1},
                                       {0.9f, 0.15f, 0.3f, 1},   {0.2f, 0.35f, 0.85f, 1},
                                       {0.95f, 0.8f, 0.1f, 1},   {0.6f, 0.2f, 0.7f, 1}};
    static const eng::Color pakistan[] = {{0.05f, 0.45f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                          {0.1f, 0.6f, 0.6f, 1},   {0.85f, 0.75f, 0.2f, 1},
                                          {0.3f, 0.3f, 0.7f, 1},   {0.8f, 0.3f, 0.2f, 1}};
    const eng::Color* palette = country == 1 ? india : pakistan;
    for (int i = 0; i <= 15; ++i)
        set.push_back(dialog_art::reward_kite(palette[i % 6], palette[(i * 5 + 1) % 6]));
    return set;
}

// A box with a caption on top and a big value label under it.
eng::Object& stat_box(DialogBuild& b, eng::Object& win, const std::string& name,
                      const std::string& caption, eng::Vec2 pos, eng::Vec2 size,
                      const std::string& label, float font, eng::Color colour,
                      Picture icon = nullptr) {
    eng::Object& box = panel(b.s, win, name, {0.5f, 1}, pos, size, kInset, 28);
    text(b.s, box, name + "_Caption", caption, {0.5f, 1}, {0, -36}, {size.x - 20, 44}, 30, kLabel);
    float x = 0;
    if (icon) {
        picture(b.s, box, name + "_Icon", std::move(icon), {0.5f, 0.5f}, {-size.x * 0.3f, -20},
                {84, 84});
        x = 40;
    }
    value_label(b, box, label, {0.5f, 0.5f}, {x, -20}, {size.x - 40, size.y - 60}, font, colour);
    return box;
}

// The screenshot and share pair of a result panel, and the preview of the last
// picture (top left, framed; hidden until a picture has been taken). `home` is the
// panel's way home, which the screenshot leaves out of the picture.
eng::Image& share_controls(DialogBuild& b, eng::Object& can, eng::Object& win,
                           const std::string& prefix, eng::Object* home, eng::Vec2 shot_pos,
                           eng::Vec2 share_pos) {
    Playarea& play = b.play;
    eng::Image& preview =
        picture(b.s, can, prefix + "_sceenShotImage", nullptr, {0, 1}, {250, -160}, {420, 236});
    preview.preserve_aspect = false;
    const eng::Vec2 sides[4][2] = {
        {{0.5f, 1}, {420, 8}}, {{0.5f, 0}, {420, 8}}, {{0, 0.5f}, {8, 236}}, {{1, 0.5f}, {8, 236}}};
    for (int i = 0; i < 4; ++i)
        panel(b.s, preview.object(), prefix + "_Preview_Edge_" + std::to_string(i), sides[i][0],
              {0, 0}, sides[i][1], {1, 1, 1, 0.95f}, 0);
    preview.object().set_active(false);
    icon_button(b.s, win, "ScreenShot", prefix + "_ScreenShot_Icon", dialog_art::camera(),
                {0.5f, 0}, shot_pos, 110, kSlate, [&play, &preview, home] {
                    play.BT_ButtonSound();
                    // One Playarea serves two result panels: the picture shows in this one's
                    // preview.
                    play.sceenShotImage = &preview;
                    play.Home_Button = home;
                    play.ScreenShot();
                });
    icon_button(b.s, win, "ShareScreenShot", prefix + "_Share_Icon", dialog_art::share(), {0.5f, 0},
                share_pos, 110, kSlate, Sounded(play, &Playarea::ShareScreenShot));
    return preview;
}

void build_level_complete(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "LVL_Complete_Can", 40, 0.25f);
    eng::Object& win = window(s, can, "LVL_Complete_Window", "LEVEL COMPLETE!", kPanelAnchor,
                              kPanelPos, kPanelSize, kGold);
    value_label(b, win, "LVL_NO_TXT", {0.5f, 1}, {0, -160}, {700, 60}, 40, kLabel);
    stat_box(b, win, "LVL_Complete_Cuts", "KITES CUT", {-205, -290}, {380, 220}, "KiteCut_TXT", 110,
             {1, 1, 1, 1});
    stat_box(b, win, "LVL_Complete_Coins", "COINS EARNED", {205, -290}, {380, 220}, "EarnCoin_TXT",
             110, kGold, dialog_art::coin());
    stat_box(b, win, "LVL_Complete_Total", "TOTAL COINS", {-205, -510}, {380, 160}, "TotalCoin_TXT",
             60, kGold);
    stat_box(b, win, "LVL_Complete_Time", "TIME", {205, -510}, {380, 160}, "TotalTime_TXT", 72,
             {1, 1, 1, 1});

    eng::Button& home = button(s, win, "BT_Home", "HOME", {0.5f, 0}, {-270, 80}, {240, 100}, kRed,
                               Sounded(play, &Playarea::BT_Home));
    button(s, win, "BT_Restart", "REPLAY", {0.5f, 0}, {0, 80}, {240, 100}, kTeal,
           Sounded(play, &Playarea::BT_Restart));
    button(s, win, "BT_Next", "NEXT", {0.5f, 0}, {270, 80}, {240, 100}, kGreen,
           Sounded(play, &Playarea::BT_Next), 48);
    text(s, win, "LVL_Complete_Share_Label", "SHARE YOUR FLIGHT", {0.5f, 0}, {0, 272}, {600, 44},
         30, kLabel);
    share_controls(b, can, win, "LVL_Complete", &home.object(), {-75, 196}, {75, 196});
    play.LVL_Complete_Can = &can;
}

void build_reward_panel(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "Reward_Collect_Can", 45, 0.55f);
    // Over the left of the screen, so the level's results stay in view beside it.
    eng::Object& win =
        window(s, can, "Reward_Window", "LEVEL REWARD", {0, 0.5f}, {500, 0}, {780, 700}, kGold);
    picture(s, win, "Reward_Glow", dialog_art::glow(), {0.5f, 0.5f}, {0, 40}, {700, 360});
    eng::Image& kite =
        picture(s, win, "NEW_Reward_Kite_Reel", nullptr, {0.5f, 0.5f}, {0, 40}, {300, 300});
    auto& reward = kite.object().add<NEW_Reward_Kite_Reel>();
    reward.Kite_Texture_Img_India = reward_kites(1);
    reward.Kite_Texture_Img_Pakistan = reward_kites(2);
    text(s, win, "Reward_Line", "A new kite flies from your roof!", {0.5f, 0}, {0, 210}, {700, 60},
         34, kLabel, eng::TextAlign::MiddleCenter, false);
    button(
        s, win, "Reward_Collect_Sound", "COLLECT", {0.5f, 0}, {0, 90}, {380, 110}, kOrange,
        [&play, &can] {
            play.Reward_Collect_Sound();
            can.set_active(false);
        },
        50);
    play.Reward_Collect_Can = &can;
}

void build_result_panel(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "LVL_Failed_Can_QuickMode", 40, 0.2f);
    eng::Object& win = window(s, can, "LVL_Failed_Window", "GAME OVER", kPanelAnchor, kPanelPos,
                              kPanelSize, {1, 0.55f, 0.5f, 1});
    value_label(b, win, "LVL_NO_TXT", {0.5f, 1}, {0, -160}, {700, 60}, 40, kLabel);
    stat_box(b, win, "LVL_Failed_Cuts", "KITES CUT", {-205, -290}, {380, 220}, "KiteCut_TXT", 110,
             {1, 1, 1, 1});
    stat_box(b, win, "LVL_Failed_Coins", "COINS EARNED", {205, -290}, {380, 220}, "EarnCoin_TXT",
             110, kGold, dialog_art::coin());
    // Quick mode has no clock: its best game takes the clock's place.
    if (eng::prefs().get_int(keys::MODE_SELECT) == 1 &&
        eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN) != 1)
        stat_box(b, win, "LVL_Failed_Best", "BEST GAME", {-205, -500}, {380, 140}, "HighScore_TXT",
                 60, kGold);
    else
        stat_box(b, win, "LVL_Failed_Time", "TIME", {-205, -500}, {380, 140}, "TotalTime_TXT", 64,
                 {1, 1, 1, 1});
    stat_box(b, win, "LVL_Failed_Total", "TOTAL COINS", {205, -500}, {380, 140}, "TotalCoin_TXT",
             60, kGold);

    play.LVL_Fail_WatchVideo_BT =
        &button(s, win, "LVL_Fail_WatchVideo_BT", "WATCH VIDEO - FLY AGAIN", {0.5f, 1}, {0, -655},
                {790, 100}, kOrange, Sounded(play, &Playarea::BT_WatchVideo_To_Life), 42);
    eng::Button& home = button(s, win, "Home_Button", "HOME", {0.5f, 0}, {-145, 80}, {240, 100},
                               kRed, Sounded(play, &Playarea::BT_Home));
    eng::Button& again = button(s, win, "PlayAgain_Button", "PLAY AGAIN", {0.5f, 0}, {140, 80},
                                {270, 100}, kGreen, Sounded(play, &Playarea::BT_Restart), 38);
    play.Home_Button = &home.object();
    play.PlayAgain_Button = &again.object();
    play.sceenShotImage =
        &share_controls(b, can, win, "LVL_Failed", &home.object(), {-355, 80}, {355, 80});
    play.LVL_Failed_Can_QuickMode = &can;
}

// A second camera, off during play; the end sequences switch it on at the player's
// eyes and it pulls back behind the flyer, over the roof, looking where the kite
// flew. (Orbiting the kite itself put the camera inside the houses a lost kite
// falls between.)
void build_result_camera(DialogBuild& b) {
    eng::Object& cam = b.s.create("Gameover_Camera_Obj");
    auto& c = cam.add<eng::Camera>();
    c.fov = 55;
    c.depth = 10;
    c.clear_color = {0.55f, 0.75f, 0.95f, 1};
    auto& orbit = cam.add<OrbitAroundCamera>();
    if (b.camera) orbit.target = &b.camera->object();
    cam.set_active(false);
    b.play.Gameover_Camera_Obj = &cam;
}

}  // namespace

void build_results(DialogBuild& b) {
    build_result_camera(b);
    build_level_complete(b);
    build_reward_panel(b);
    if (!b.made.ai_room) build_result_panel(b);
}
