// The fortune wheel's panel and the wiring of the free-reward timers. Runs after
// the home, shop and lobby builders: the free-coin buttons and countdowns of the
// shop and the level select, and the home panel's wheel button, are found by name.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "home/Enable_Time_Lbl.h"
#include "home/FortuneWheelManager.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "home/HomeScreen.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "platform/ui/ui_particle_burst.h"
#include "presentation/NEW_Reward_Kite_Reel.h"
#include "presentation/Sound_Manager.h"
#include "presentation/TEXT_Update_LBL.h"
#include "scenes/art/shop_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/art/wheel_art.h"
#include "scenes/home_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"
#include "state/PrefKeys.h"

using namespace dialog_ui;

namespace {

// Where the wheel stands on the panel, and how big it is (canvas units).
// The wheel stays clear of the banner along the bottom edge (about 100 units).
constexpr eng::Vec2 kWheelCentre{650, 525};
constexpr float kWheelSize = 770;
// The right-hand column with the spins, the result and the video button.
constexpr eng::Vec2 kInfoCentre{1470, 530};
constexpr eng::Vec2 kInfoSize{720, 740};
// The result box's paint; the "+N" covers its hint with the same paint.
const eng::Color kResultBox{0.1f, 0.04f, 0.16f, 1};
const eng::Color kPurple{0.2f, 0.08f, 0.32f, 0.88f};

void click_sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->BT_CLICK_Sound();
}

// A label kept in step with the store by its name.
eng::Text& stored_label(eng::Scene& s, eng::Object& parent, const std::string& name,
                        eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font, eng::Color c) {
    eng::Text& t = text(s, parent, name, "", anchor, pos, size, font, c);
    t.object().add<TEXT_Update_LBL>();
    return t;
}

// The pulse that draws the eye to a button that pays something.
void attention(eng::Object* o, float to, float seconds) {
    if (o && !o->get<eng::PulseTween>()) o->add<eng::PulseTween>(to, seconds);
}

// A prize drawn on the wheel at its stop angle, upright when it is under the pointer.
eng::Object& prize_slot(eng::Scene& s, eng::Object& wheel, const std::string& name, float stop,
                        float radius, eng::Vec2 size) {
    const float rad = stop * 3.14159265f / 180.0f;
    eng::Object& o = s.create(name, &wheel);
    place(o, {0.5f, 0.5f}, {-std::sin(rad) * radius, std::cos(rad) * radius}, size);
    o.set_local_euler({0, 0, stop});
    return o;
}

void coin_prize(eng::Scene& s, eng::Object& wheel, int coins, float stop) {
    const std::string n = std::to_string(coins);
    eng::Object& slot = prize_slot(s, wheel, "Wheel_Prize_" + n, stop, 222, {220, 240});
    picture(s, slot, "Wheel_Prize_" + n + "_Coin", dialog_art::coin(), {0.5f, 0.5f}, {0, 58},
            {86, 86});
    text(s, slot, "Wheel_Prize_" + n + "_TXT", n, {0.5f, 0.5f}, {0, -34}, {220, 100}, 82,
         {1, 1, 1, 1});
}

eng::Image& item_prize(eng::Scene& s, eng::Object& wheel, const std::string& name,
                       wheel_art::Picture pic, const std::string& caption, float stop) {
    eng::Object& slot = prize_slot(s, wheel, name, stop, 218, {220, 240});
    // A pale disc keeps the item's own colours clear of the sector's paint.
    picture(s, slot, name + "_Backing", art::disc_texture(), {0.5f, 0.5f}, {0, 28}, {150, 150},
            {1, 1, 1, 0.45f});
    eng::Image& img =
        picture(s, slot, name + "_Picture", std::move(pic), {0.5f, 0.5f}, {0, 28}, {130, 130});
    text(s, slot, name + "_TXT", caption, {0.5f, 0.5f}, {0, -72}, {220, 60}, 40, {1, 1, 1, 1});
    return img;
}

// The wheel, its light, the pointer and the spin key in the hub.
void build_wheel(eng::Scene& s, eng::Object& can, FortuneWheelManager& wheel, int country) {
    picture(s, can, "Wheel_Glow", wheel_art::glow(), {0, 0}, kWheelCentre, {1200, 1200},
            {1, 0.75f, 0.35f, 0.55f});
    eng::Image& burst = picture(s, can, "Wheel_Light", wheel_art::light_burst(), {0, 0},
                                kWheelCentre, {1150, 1150}, {1, 0.9f, 0.6f, 0.35f});
    burst.object().add<eng::PulseTween>(1.06f, 1.6f);
    // A soft shadow lifts the wheel off the backdrop.
    picture(s, can, "Wheel_Shadow", art::disc_texture(), {0, 0}, kWheelCentre + eng::Vec2{0, -18},
            {kWheelSize + 30, kWheelSize + 30}, {0, 0, 0, 0.45f});

    eng::Object& circle = s.create("Circle", &can);
    place(circle, {0, 0}, kWheelCentre, {kWheelSize, kWheelSize});
    auto& face = circle.add<eng::Image>();
    face.texture = wheel_art::wheel_face();
    face.raycast_target = false;
    wheel.Circle = &circle;
    for (const wheel_art::Sector& sec : wheel_art::sectors()) {
        const int stop = static_cast<int>(sec.stop);
        const FortuneWheelManager::Prize prize = FortuneWheelManager::Prize_Of(-stop);
        if (prize.kind == FortuneWheelManager::Prize::Kind::Coins)
            coin_prize(s, circle, prize.coins, sec.stop);
        else if (prize.kind == FortuneWheelManager::Prize::Kind::Kite)
            wheel.Kite_Prize_Img =
                &item_prize(s, circle, "Wheel_Prize_Kite", shop_art::kite_pictures(country)[0],
                            "KITE", sec.stop);
        else
            wheel.Reel_Prize_Img = &item_prize(s, circle, "Wheel_Prize_Reel",
                                               shop_art::reel_pictures()[2], "REEL", sec.stop);
    }

    eng::Image& pin = picture(s, can, "Wheel_Pointer", wheel_art::pointer(), {0, 0},
                              kWheelCentre + eng::Vec2{0, kWheelSize * 0.5f - 20}, {112, 140});
    pin.preserve_aspect = true;

    eng::Object& key = s.create("TurnButton", &can);
    place(key, {0, 0}, kWheelCentre, {215, 215});
    auto& key_img = key.add<eng::Image>();
    key_img.texture = wheel_art::spin_key();
    auto& turn = key.add<eng::Button>();
    // The manager dims the key itself; the button's own grey would dim it twice.
    turn.disabled_tint = {1, 1, 1, 1};
    turn.add_on_click([&wheel] { wheel.TurnWheel(); });
    text(s, key, "TurnButton_Label", "SPIN", {0.5f, 0.5f}, {0, 4}, {200, 90}, 58, {1, 1, 1, 1});
    key.add<eng::PulseTween>(1.08f, 0.55f);
    wheel.TurnButton = &turn;
}

// The pop of the coins won, over the hub, with coins flying out of it.
void build_reward_effects(eng::Scene& s, eng::Object& can, FortuneWheelManager& wheel) {
    eng::Object& fly = s.create("Coin_Particle", &can);
    place(fly, {0, 0}, kWheelCentre, {260, 260});
    auto& burst = fly.add<eng::UiParticleBurst>();
    burst.texture = dialog_art::coin();
    burst.count = 36;
    burst.size = 54;
    burst.lifetime = 1.3f;
    burst.speed = 900;
    wheel.Coin_Particle = &burst;

    // A dark badge under the figure keeps it readable over the painted wheel.
    eng::Object& pop = s.create("Get_REWARD_Anim", &can);
    place(pop, {0, 0}, kWheelCentre, {520, 200});
    auto& badge = pop.add<eng::Image>(eng::Color{0.12f, 0.03f, 0.2f, 0.92f});
    badge.corner_radius = 100;
    badge.raycast_target = false;
    auto& figure = pop.add<eng::Text>();
    figure.font_size = 150;
    figure.bold = true;
    figure.shadow = true;
    figure.color = dialog_ui::kGold;
    pop.set_local_scale({0, 0, 1});
    auto& anim = pop.add<eng::Animation>();
    eng::AnimationClip clip;
    // Pops up past its size, settles, stays a moment, then shrinks away.
    for (auto [time, scale] :
         {std::pair{0.0f, 0.0f}, {0.22f, 1.35f}, {0.4f, 1.0f}, {1.25f, 1.0f}, {1.55f, 0.0f}}) {
        eng::AnimationKey key;
        key.time = time;
        key.scale = {scale, scale, 1};
        clip.keys.push_back(key);
    }
    anim.add_clip(FortuneWheelManager::kRewardClip, clip);
    wheel.Get_REWARD_Anim = &anim;
}

// The column beside the wheel: spins left, the last result, the free-spin video.
void build_info(eng::Scene& s, eng::Object& can, FortuneWheelManager& wheel, HomeBuild& b) {
    eng::Object& info =
        panel(s, can, "Wheel_Info", {0, 0}, kInfoCentre, kInfoSize, kPurple, 44, true);
    panel(s, info, "Wheel_Info_Header", {0.5f, 1}, {0, -70}, {kInfoSize.x - 28, 112},
          {0.36f, 0.12f, 0.5f, 1}, 32);
    text(s, info, "Wheel_Info_Title", "SPIN & WIN", {0.5f, 1}, {0, -70}, {600, 100}, 66,
         dialog_ui::kGold);
    stored_label(s, info, "TOTAL_SPIN_TXT", {0.5f, 1}, {0, -185}, {640, 70}, 50, {1, 1, 1, 1});

    eng::Object& result =
        panel(s, info, "Wheel_Result", {0.5f, 1}, {0, -330}, {620, 200}, kResultBox, 30);
    wheel.Spin_Hint_TXT = &text(s, result, "Wheel_Result_Hint", FortuneWheelManager::kHintSpin,
                                {0.5f, 0.5f}, {0, 0}, {500, 150}, 46, kLabel);
    // Narrow enough that "no spins left" and the way to one take a line each.
    wheel.Spin_Hint_TXT->wrap = true;
    // The "+N" hides the hint while it is shown.
    eng::Object& delta_obj = s.create("CoinsDeltaText", &result);
    // Below its caption: the box's top band holds "YOU WON".
    auto& delta_rt = delta_obj.add<eng::RectTransform>();
    delta_rt.stretch();
    delta_rt.set_offsets({0, 0}, {0, -44});
    auto& delta_bg = delta_obj.add<eng::Image>(kResultBox);
    delta_bg.corner_radius = 30;
    delta_bg.raycast_target = false;
    eng::Text& delta = delta_obj.add<eng::Text>();
    delta.font_size = 110;
    delta.bold = true;
    delta.shadow = true;
    delta.color = dialog_ui::kGold;
    delta.align = eng::TextAlign::MiddleCenter;
    text(s, delta_obj, "CoinsDeltaText_Caption", "YOU WON", {0.5f, 1}, {0, 20}, {600, 44}, 34,
         kLabel);
    delta_obj.set_active(false);
    wheel.CoinsDeltaText = &delta;
    eng::Text& sold =
        text(s, result, "SoldOut_TXT", "", {0.5f, 0}, {0, 24}, {600, 44}, 32, {1, 0.75f, 0.8f, 1});
    sold.object().set_active(false);
    wheel.SoldOut_TXT = &sold;

    eng::Object& best =
        panel(s, info, "Wheel_TopPrize", {0.5f, 1}, {0, -490}, {620, 96}, {0, 0, 0, 0.25f}, 30);
    text(s, best, "Wheel_TopPrize_Caption", "WIN UP TO", {0, 0.5f}, {170, 0}, {300, 60}, 38,
         kLabel);
    picture(s, best, "Wheel_TopPrize_Coin", dialog_art::coin(), {0, 0.5f}, {370, 0}, {70, 70});
    eng::Text& top = text(s, best, "CurrentCoinsText", "", {0, 0.5f}, {490, 0}, {160, 70}, 56,
                          kGold, eng::TextAlign::MiddleLeft);
    wheel.CurrentCoinsText = &top;

    // The free-spin video: its countdown is drawn on the button while it cools down.
    HomeScreen* home = b.home;
    eng::Button& video = button(s, info, "BT_FreeCoin_3", "", {0.5f, 0}, {0, 110}, {620, 150},
                                dialog_ui::kGreen, [home] {
                                    if (home) home->WatchVideo_TO_FreeSpin();
                                });
    picture(s, video.object(), "BT_FreeCoin_3_Icon", shop_art::video_icon(), {0, 0.5f}, {80, 0},
            {96, 96});
    text(s, video.object(), "BT_FreeCoin_3_Caption", "WATCH VIDEO", {0.5f, 1}, {40, -44}, {440, 56},
         44, {1, 1, 1, 1});
    text(s, video.object(), "BT_FreeCoin_3_Reward", "+1 FREE SPIN", {0.5f, 0}, {40, 40}, {440, 50},
         36, {1, 0.95f, 0.6f, 1});
    // While the button cools down, the countdown covers its caption.
    eng::Object& clock = panel(s, video.object(), "FreeCoin_TIMER_TXT3", {0.5f, 0.5f}, {45, 0},
                               {440, 132}, {0.07f, 0.05f, 0.12f, 1}, 60);
    eng::ui::write(clock, "", {.font = 64, .color = {1, 1, 1, 1}, .bold = true});
    clock.add<Enable_Time_Lbl>();
    b.free_coin_buttons[2] = &video;
    b.free_coin_timers[2] = &clock;
}

// The item-won panel over the wheel.
void build_item_reward(HomeBuild& b, FortuneWheelManager& wheel) {
    eng::Scene& s = b.scene;
    eng::Object& can = modal(s, "Kite_Reel_Reward_Can", home_order::kFullPanel + 5, 0.7f);
    wheel.Kite_Reel_Reward_Can = &can;
    eng::Object& win = window(s, can, "Kite_Reel_Reward_Window", "YOU WON!", {0.5f, 0.5f}, {0, -10},
                              {860, 760}, dialog_ui::kGold);
    eng::Image& light = picture(s, win, "Kite_Reel_Reward_Light", wheel_art::light_burst(),
                                {0.5f, 0.5f}, {0, 20}, {560, 560}, {1, 0.85f, 0.4f, 0.55f});
    light.object().add<eng::PulseTween>(1.1f, 1.2f);

    auto item = [&](const std::string& name, const std::vector<wheel_art::Picture>& india,
                    const std::vector<wheel_art::Picture>& pakistan, const std::string& caption) {
        eng::Image& img = picture(s, win, name, india.empty() ? nullptr : india[0], {0.5f, 0.5f},
                                  {0, 40}, {340, 340});
        auto& pics = img.object().add<NEW_Reward_Kite_Reel>();
        pics.Kite_Texture_Img_India = india;
        pics.Kite_Texture_Img_Pakistan = pakistan;
        text(s, img.object(), name + "_Caption", caption, {0.5f, 0}, {0, -50}, {800, 60}, 42,
             {1, 1, 1, 1});
        return &img.object();
    };
    wheel.Kite_Img = item("Kite_Img", shop_art::kite_pictures(1), shop_art::kite_pictures(2),
                          "A NEW KITE FOR YOUR ROOF!");
    // Reels look the same in both countries.
    wheel.Reel_Img = item("Reel_Img", shop_art::reel_pictures(), shop_art::reel_pictures(),
                          "A NEW REEL OF STRONG DORI!");
    eng::Button& collect = button(
        s, win, "Kite_Reel_Reward_Close", "COLLECT", {0.5f, 0}, {0, 90}, {400, 116},
        dialog_ui::kOrange,
        [&can] {
            click_sound();
            can.set_active(false);
        },
        50);
    b.back_buttons.push_back({&can, &collect});
}

// The free-coin buttons of the shop and the level select, and the wheel button.
void wire_timers(HomeBuild& b, FreeCoin_Enable_Disable& fc) {
    fc.BT_FreeCoin_1 = b.free_coin_buttons[0];
    fc.BT_FreeCoin_2 = b.free_coin_buttons[1];
    fc.BT_FreeCoin_3 = b.free_coin_buttons[2];
    fc.freecoinTime_obj_1 = b.free_coin_timers[0];
    fc.freecoinTime_obj_2 = b.free_coin_timers[1];
    fc.freecoinTime_obj_3 = b.free_coin_timers[2];
    for (eng::Object* label : {fc.freecoinTime_obj_1, fc.freecoinTime_obj_2})
        if (label && !label->get<Enable_Time_Lbl>()) label->add<Enable_Time_Lbl>();
    for (eng::Button* coin : {fc.BT_FreeCoin_1, fc.BT_FreeCoin_2})
        if (coin) attention(&coin->object(), 1.08f, 0.6f);
    fc.Spin_BT = b.spin_button;
    fc.Spin_Notify_Obj = b.spin_notify;
}

}  // namespace

void build_wheel_panel(HomeBuild& b) {
    eng::Scene& s = b.scene;
    const int country = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT) == 1 ? 1 : 2;

    // The wheel's behaviour lives outside its panel so that closing the panel
    // right after a stop does not cancel the payout that follows it.
    eng::Object& keeper = s.create("FortuneWheelManager");
    auto& wheel = keeper.add<FortuneWheelManager>();
    // The scene's opening value of the last prize: the "WIN UP TO" figure.
    wheel.CurrentCoinsAmount = 500;

    eng::Object& can = canvas(s, "FortuneWheel_Can", home_order::kFullPanel, false);
    b.wheel_panel = &can;
    if (eng::Button* spin = b.spin_button ? b.spin_button->get<eng::Button>() : nullptr)
        spin->add_on_click([&can] { can.set_active(true); });
    eng::Object& bg = s.create("FortuneWheel_BG", &can);
    bg.add<eng::RectTransform>().stretch();
    bg.add<eng::Image>().texture = wheel_art::backdrop();

    // The header band: back, title, and the coin balance the payout lands in.
    panel(s, can, "FortuneWheel_Header", {0.5f, 1}, {0, -60}, {1920, 120},
          {0.08f, 0.03f, 0.16f, 0.75f}, 0);
    text(s, can, "FortuneWheel_Title", "FORTUNE WHEEL", {0.5f, 1}, {0, -60}, {900, 110}, 72,
         dialog_ui::kGold);
    eng::Button& close = button(
        s, can, "close_BT", "BACK", {0, 1}, {150, -60}, {240, 96}, dialog_ui::kRed,
        [&can] {
            click_sound();
            can.set_active(false);
        },
        44);
    wheel.close_BT = &close;
    eng::Object& purse =
        panel(s, can, "FortuneWheel_Coins", {1, 1}, {-200, -60}, {320, 88}, {0, 0, 0, 0.45f}, 44);
    picture(s, purse, "FortuneWheel_Coins_Icon", dialog_art::coin(), {0, 0.5f}, {50, 0}, {70, 70});
    stored_label(s, purse, "TotalCoin_TXT", {0, 0.5f}, {190, 0}, {220, 70}, 50, dialog_ui::kGold);

    build_wheel(s, can, wheel, country);
    build_info(s, can, wheel, b);
    build_reward_effects(s, can, wheel);
    build_item_reward(b, wheel);

    auto& fc = b.main_camera.add<FreeCoin_Enable_Disable>();
    b.freecoin = &fc;
    wire_timers(b, fc);
}
