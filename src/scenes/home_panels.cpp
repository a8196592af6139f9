// The home panel, the shared pieces of the menu panels, and the reward effects.
#include <memory>

#include "home/HomeScreen.h"
#include "home/IND_PAK_UI.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/animation.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "presentation/TEXT_Update_LBL.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/home_art.h"
#include "scenes/home_build.h"
#include "scenes/home_scene.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"

namespace home_panels {

using dialog_ui::place;

// Builds the home panel and the coin reward effects, and supplies the panel, button and
// country-theme helpers they share. Builders store what they make in HomeScreen's fields, and in
// the HomeBuild record where a later builder needs it, so `b.home` must be set first.
// Country-dependent images are also listed in `home.UI_Obj`. Taps either call a HomeScreen method
// or look a panel up by name at that moment, which lets a button open a panel built after it. A
// main panel spans the canvas, and `shown` sets whether it starts active.
eng::Object& main_panel(eng::Scene& s, eng::Object& canvas, const std::string& name, bool shown) {
    eng::Object& o = eng::ui::spanning(s, canvas, name);
    o.set_active(shown);
    return o;
}

// Makes a main panel that starts hidden, with its veil, title and back button in place, and
// returns it for the caller to fill. The pieces are created from back to front. The back action is
// the caller's, as is any entry in `back_buttons`, since this helper has no access to the build
// record.
eng::Object& sub_panel(eng::Scene& s, eng::Object& canvas, const std::string& name,
                       const std::string& title, float dim, const std::string& back_name,
                       std::function<void()> back) {
    eng::Object& panel = main_panel(s, canvas, name, false);
    // The veil covers the full 1920 by 1080 layout. `dim` is its alpha: 0 leaves the background
    // clear and 1 hides it.
    dialog_ui::panel(s, panel, name + "_Veil", {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                     {0.03f, 0.02f, 0.08f, dim}, 0);
    dialog_ui::panel(s, panel, panel.name() + "_TitleBand", {0.5f, 0}, {0, 868}, {900, 110},
                     {0.05f, 0.04f, 0.12f, 0.55f}, 55);
    dialog_ui::text(s, panel, panel.name() + "_Title", title, {0.5f, 0}, {0, 868}, {880, 100}, 72,
                    {1.0f, 0.93f, 0.75f, 1});
    // Shares the height 868 with the title band and the title, so move all three together. It is
    // anchored to the left corner, while the title is anchored to the middle.
    dialog_ui::icon_button(s, panel, back_name, back_name + "_Icon", home_art::icon_back(), {0, 0},
                           {110, 868}, 120, dialog_ui::kRed, std::move(back));
    return panel;
}

// Every inner measure is a fraction of `size`, so one function serves both the square-like tiles
// and the wide PLAY key. `pos` is measured from the parent's bottom-left corner. The shadow is a
// sibling of the button, not a child: code that moves or hides the returned button has to treat
// the "_Shadow" object as well.
eng::Button& menu_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                         const std::string& caption, std::shared_ptr<const eng::Texture> icon,
                         eng::Vec2 pos, eng::Vec2 size, eng::Color c, float font, bool stacked,
                         std::function<void()> on_click) {
    // A shadow under the key lifts it off the roofs.
    dialog_ui::panel(s, parent, name + "_Shadow", {0, 0}, pos + eng::Vec2{0, -10},
                     size + eng::Vec2{10, 6}, {0, 0, 0, 0.4f}, std::min(size.x, size.y) * 0.3f);
    // The corner radius follows the shorter side: a 276 by 200 tile gets 200 * 0.28 = 56, and the
    // 620 by 210 PLAY key gets 58.8.
    eng::Button& b = eng::ui::button(s, parent, name, {0, 0}, pos, size, c,
                                     std::min(size.x, size.y) * 0.28f, std::move(on_click));
    eng::Object& o = b.object();
    // A lighter upper half reads as a raised key.
    dialog_ui::panel(s, o, name + "_Shine", {0.5f, 1}, {0, -size.y * 0.25f},
                     {size.x - 18, size.y * 0.4f}, {1, 1, 1, 0.13f}, size.y * 0.18f);
    // Stacked puts the icon above the caption. For a 200-high tile the icon is 92 square with its
    // anchor point 72 below the top edge, and the caption sits 40 above the bottom.
    if (stacked) {
        const float is = size.y * 0.46f;
        dialog_ui::picture(s, o, name + "_Icon", std::move(icon), {0.5f, 1}, {0, -size.y * 0.36f},
                           {is, is});
        dialog_ui::text(s, o, name + "_Label", caption, {0.5f, 0}, {0, size.y * 0.2f},
                        {size.x - 16, font * 1.2f}, font);
    } else {
        // Side by side: for the 210-high PLAY key the icon is 117.6 square, placed 115.5 from the
        // left edge.
        const float is = size.y * 0.56f;
        dialog_ui::picture(s, o, name + "_Icon", std::move(icon), {0, 0.5f}, {size.y * 0.55f, 0},
                           {is, is});
        // The caption moves right of the middle to make room for the icon. On PLAY that is 46.2,
        // with a width of 620 - 126 = 494.
        dialog_ui::text(s, o, name + "_Label", caption, {0.5f, 0.5f}, {size.y * 0.22f, 0},
                        {size.x - size.y * 0.6f, size.y}, font);
    }
    return b;
}

// Gives a button the country's picture in place of its plain colour. The theme is added to
// `home.UI_Obj` by address, so the button must not be destroyed while HomeScreen still goes
// through that list.
void country_face(HomeScreen& home, eng::Object& button) {
    auto& theme = button.add<IND_PAK_UI>();
    theme.All_Sprite = art::country_button_textures();
    theme.M_Image = true;
    // An image's colour tints its texture, so the button's own colour has to become white or it
    // would stain the country picture.
    if (auto* img = button.get<eng::Image>()) img->color = {1, 1, 1, 1};
    home.UI_Obj.push_back(&theme);
}

// The search runs at the tap, not at build time, so the target may be made by a later builder.
// When no object has the name, as in a test of one panel alone, the tap opens nothing.
void open_by_name(eng::Scene& s, const std::string& name) {
    if (eng::Object* o = s.find_any(name)) o->set_active(true);
}

namespace {

// The best-score badge: a trophy and the quick-mode best.
void best_score_badge(eng::Scene& s, eng::Object& panel, HomeScreen& home) {
    // This badge at x 250 and the country badge at x 1670 are mirrored about the middle of the
    // screen, 710 either side of 960. Move them as a pair.
    eng::Object& badge = dialog_ui::panel(s, panel, "Highscore_Obj", {0, 0}, {250, 520}, {340, 190},
                                          {0.05f, 0.04f, 0.12f, 0.62f}, 36);
    dialog_ui::picture(s, badge, "Highscore_Icon", home_art::icon_trophy(), {0, 0.5f}, {78, 0},
                       {100, 100}, dialog_ui::kGold);
    dialog_ui::text(s, badge, "Highscore_Caption", "BEST", {0, 0.5f}, {220, 42}, {180, 50}, 38,
                    dialog_ui::kLabel);
    dialog_ui::text(s, badge, "HighScore_TXT", "0", {0, 0.5f}, {220, -26}, {180, 90}, 80,
                    dialog_ui::kGold)
        .object()
        .add<TEXT_Update_LBL>();
    home.Highscore_Obj = &badge;
}

// The country badge: the player's flag and country name, both following a change.
void country_badge(eng::Scene& s, eng::Object& panel, HomeScreen& home) {
    eng::Object& badge = dialog_ui::panel(s, panel, "Country_Badge", {0, 0}, {1670, 520},
                                          {340, 190}, {0.05f, 0.04f, 0.12f, 0.62f}, 36);
    eng::Image& flag = dialog_ui::picture(s, badge, "Country_Flag", art::flag_texture(1), {0.5f, 1},
                                          {0, -62}, {150, 100});
    // Both flags fill the same 150 by 100 box, so a change of country never alters the badge's
    // layout.
    flag.preserve_aspect = false;
    auto& theme = flag.object().add<IND_PAK_UI>();
    // The order matters: country 1 (India) comes first and country 2 (Pakistan) second, the same
    // numbering the first-run country choice uses.
    theme.All_Sprite = {art::flag_texture(1), art::flag_texture(2)};
    theme.M_Image = true;
    // Being in this list is what makes the flag follow a change of country. A themed image left
    // out of it would keep its first picture.
    home.UI_Obj.push_back(&theme);
    dialog_ui::text(s, badge, "ModeName_TXT", "INDIA", {0.5f, 0}, {0, 38}, {320, 56}, 44)
        .object()
        .add<TEXT_Update_LBL>();
}

}  // namespace

// Fills `home.HomeScreen_Can` and leaves the spin button and its badge in the record for the
// wheel's builder. This is the one main panel built here that starts visible.
void build_home_panel(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& panel = main_panel(s, b.canvas, "HomeScreen_Can", true);
    home.HomeScreen_Can = &panel;

    // The shade under the buttons keeps them readable over the bright horizon.
    dialog_ui::picture(s, panel, "Home_Shade", home_art::shade(), {0.5f, 0}, {0, 200}, {1920, 400})
        .preserve_aspect = false;

    // The game's name, with a kite on either side.
    dialog_ui::text(s, panel, "Home_Title", "KITE FIGHT", {0.5f, 0}, {0, 810}, {1100, 170}, 150,
                    {1.0f, 0.9f, 0.62f, 1});
    dialog_ui::text(s, panel, "Home_Subtitle", "ROOFTOP  KITE  BATTLES", {0.5f, 0}, {0, 712},
                    {900, 60}, 40, {1.0f, 0.85f, 0.75f, 0.95f});
    dialog_ui::picture(s, panel, "Home_Title_Kite_L", home_art::icon_kite(), {0.5f, 0}, {-560, 800},
                       {120, 120}, {1.0f, 0.45f, 0.35f, 1})
        .object()
        .set_local_euler({0, 0, 18});
    dialog_ui::picture(s, panel, "Home_Title_Kite_R", home_art::icon_kite(), {0.5f, 0}, {560, 800},
                       {120, 120}, {0.45f, 0.85f, 0.55f, 1})
        .object()
        .set_local_euler({0, 0, -18});

    // PLAY: the one big thing, pulsing gently, in the country's colours.
    eng::Button& play = menu_button(s, panel, "BT_HomeScreen_Play", "PLAY", home_art::icon_play(),
                                    {960, 520}, {620, 210}, dialog_ui::kOrange, 120, false,
                                    [&home] { home.BT_HomeScreen_Play(); });
    // Replaces the orange passed above, so that colour is seen only if the theme is taken away.
    country_face(home, play.object());
    // The tween sits on the button's object, so the icon and caption inside it pulse too, while
    // the shadow beside it stays still.
    play.object().add<eng::PulseTween>(1.05f, 0.9f).play_on_start = true;

    best_score_badge(s, panel, home);
    country_badge(s, panel, home);

    // The row along the bottom.
    // Above the banner's strip along the bottom edge.
    const eng::Vec2 tile{276, 200};
    // Shared by all five tiles, which are 200 high and so span 132 to 332 above the bottom edge.
    // Their centres are 310 apart from x 340 to 1580, leaving gaps of 34 and putting the middle
    // tile at 960.
    const float y = 232;
    menu_button(s, panel, "BT_Inventory_KiteReel", "SHOP", home_art::icon_bag(), {340, y}, tile,
                dialog_ui::kTeal, 36, true, [&home] { home.BT_Inventory_KiteReel(); });
    eng::Button& spin = menu_button(s, panel, "Spin_BT", "FREE SPIN", home_art::icon_wheel(),
                                    {650, y}, tile, {0.55f, 0.3f, 0.85f, 1}, 36, true, [&home, &s] {
                                        home.BT_ButtonSound();
                                        // The wheel's panel does not exist yet when this button is
                                        // built, so it is found by name when tapped.
                                        open_by_name(s, "FortuneWheel_Can");
                                    });
    // The badge that says spins are waiting (the wheel's enabler shows it).
    eng::Object& notify = dialog_ui::panel(s, spin.object(), "Spin_Notify_Obj", {1, 1}, {-22, -22},
                                           {64, 64}, dialog_ui::kRed, 32);
    dialog_ui::text(s, notify, "TOTAL_SPIN_NOTIFY_TXT", "1", {0.5f, 0.5f}, {0, 0}, {64, 64}, 38)
        .object()
        .add<TEXT_Update_LBL>();
    // Both are kept as objects, not as components, so the wheel's builder can add to them or
    // switch them on and off. The badge is a child of the button and disappears with it.
    b.spin_button = &spin.object();
    b.spin_notify = &notify;
    menu_button(s, panel, "Tournament_BT", "TOURNAMENT", home_art::icon_trophy(), {960, y}, tile,
                {0.9f, 0.6f, 0.12f, 1}, 30, true, [&home, &s] {
                    home.BT_ButtonSound();
                    open_by_name(s, "Tournament_Can");
                });
    eng::Button& video = menu_button(s, panel, "WatchVideo_TO_FreeCoin", "FREE COINS",
                                     home_art::icon_video(), {1270, y}, tile, dialog_ui::kGreen, 36,
                                     true, [&home] { home.WatchVideo_TO_FreeCoin(); });
    dialog_ui::picture(s, video.object(), "WatchVideo_Coin", dialog_art::coin(), {1, 1}, {-30, -30},
                       {60, 60});
    menu_button(s, panel, "Setting_BT", "SETTINGS", home_art::icon_gear(), {1580, y}, tile,
                dialog_ui::kSlate, 36, true, [&home, &s] {
                    home.BT_Alert_Sound();
                    open_by_name(s, "Setting_Can");
                    // Runs on each opening, after the dialog has become active, so the dialog
                    // starts from 1 whatever was chosen the last time.
                    home.BT_SET_Setting_ID_SET(1);
                });
}

// Only prepares the effects. Nothing plays until HomeScreen starts them through the three fields
// set here, `GetCoin_Particle` and the two label animations.
void build_reward_effects(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    // Over every panel and dialog; it never catches a touch.
    eng::Object& can = dialog_ui::canvas(s, "Coin_FX_Can", home_order::kMessage + 5, true);

    eng::Object& burst = s.create("GetCoin_Particle", &can);
    place(burst, {0.5f, 0.5f}, {0, 60}, {360, 120});
    auto& fx = burst.add<eng::UiParticleBurst>();
    fx.texture = dialog_art::coin();
    fx.count = 28;
    fx.size = 54;
    fx.lifetime = 1.3f;
    home.GetCoin_Particle = &fx;

    // The "+100" labels pop up, hold and shrink away (they rest at scale 0).
    eng::AnimationClip pop;
    // The label swells to 1.3 times its size by 0.18 s, settles at 1 by 0.32 s, holds for 0.88 s
    // and is gone at 1.5 s. Keys must stay in time order, and the last scale must stay 0 or the
    // label would remain on screen. Only the first element names std::pair; the others take their
    // type from it.
    for (auto [t, k] :
         {std::pair{0.0f, 0.0f}, {0.18f, 1.3f}, {0.32f, 1.0f}, {1.2f, 1.0f}, {1.5f, 0.0f}}) {
        eng::AnimationKey key;
        key.time = t;
        key.scale = {k, k, 1};
        pop.keys.push_back(key);
    }
    // Each entry carries the address of the HomeScreen field to fill, so both labels go through
    // the same steps. They differ only in name and height: the rate reward sits at the centre, the
    // other 120 above it.
    for (auto [field, name, at] :
         {std::tuple{&home.Coin_TXT_Anim, "Coin_TXT_Anim", eng::Vec2{0, 120}},
          std::tuple{&home.Coin_TXT_Anim_Rate_Reward, "Coin_TXT_Anim_Rate_Reward",
                     eng::Vec2{0, 0}}}) {
        eng::Text& t = dialog_ui::text(s, can, name, "+100", {0.5f, 0.5f}, at, {600, 200}, 140,
                                       dialog_ui::kGold);
        // Scale 0 hides the label while its object stays active, so the animation can be played
        // without switching anything on first.
        t.object().set_local_scale({0, 0, 0});
        auto& anim = t.object().add<eng::Animation>();
        // HomeScreen's own constant is the clip's name on both labels, so the code that plays a
        // clip and the code that registers it cannot drift apart.
        anim.add_clip(HomeScreen::Coin_Pop_Clip, pop);
        *field = &anim;
    }
}

}  // namespace home_panels

// The home panel comes first and the effects last. The home panel, the dialogs and the effects all
// dereference `b.home` without a check, so this cannot run before HomeScreen exists.
void build_home_panels(HomeBuild& b) {
    home_panels::build_home_panel(b);
    home_panels::build_mode_select(b);
    home_panels::build_level_select(b);
    home_panels::build_home_dialogs(b);
    home_panels::build_reward_effects(b);
}
