// The kite and reel shop of the home scene: the panel "KiteSelect_Can" with its two
// tabs of fifteen cards each, the tab buttons, the way back and forward, the coin
// video button, the purchase confirmation and the not-enough-coins dialogs, and the
// burst of pictures a purchase throws. Kite_Buy_Select on "Main Camera" runs it.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "home/HomeScreen.h"
#include "home/Kite_Buy_Select.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "platform/ui/ui_particle_burst.h"
#include "scenes/art/shop_art.h"
#include "scenes/home_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"
#include "state/PrefKeys.h"

using namespace dialog_ui;

namespace {

// Prices in coins; element i is item i + 1. Item 1 of each kind comes with the game.
// The curve roughly doubles every four items, so the first buys come after a game or
// two and the last kite is a long-term goal.
constexpr std::array<int, keys::kItemCount> kKitePrices = {
    0, 100, 150, 220, 300, 400, 520, 660, 820, 1000, 1250, 1550, 1900, 2300, 2800};
// Reels are the smaller purchase, a little cheaper at every step.
constexpr std::array<int, keys::kItemCount> kReelPrices = {
    0, 80, 120, 170, 240, 320, 420, 530, 660, 800, 1000, 1240, 1520, 1850, 2250};

// The strip: card centres 350 apart (the step of the scroll table), the first one
// far enough in that the strip's left end lines up with the screen's.
constexpr float kCardPitch = 350;
constexpr float kFirstCard = 435;
constexpr eng::Vec2 kCardSize{300, 460};
// Height of the strip's viewport and its centre line.
constexpr float kStripHeight = 520;
constexpr float kStripY = 515;
// The tab buttons' rest scales: the front tab is full size, the other a step smaller.
constexpr float kTabSmall = 0.85f;
// Seconds of the tab and panel animations ("Come" starts 0.5 s after "Go").
constexpr float kPanelTime = 0.45f;
constexpr float kTabTime = 0.3f;

const eng::Color kCardTint{1, 1, 1, 1};
const eng::Color kBadge{1.0f, 0.72f, 0.16f, 1};
const eng::Color kOwnedPill{0.14f, 0.2f, 0.34f, 0.95f};
const eng::Color kDarkText{0.28f, 0.14f, 0.02f, 1};

eng::Vec3 uniform(float s) {
    return {s, s, s};
}

eng::AnimationClip scale_clip(std::initializer_list<std::pair<float, float>> keys) {
    eng::AnimationClip clip;
    for (auto [t, s] : keys) {
        eng::AnimationKey k;
        k.time = t;
        k.scale = uniform(s);
        clip.keys.push_back(k);
    }
    return clip;
}

// What the home screen and the shop need from one tab.
struct Tab {
    eng::Object* panel = nullptr;
    eng::Button* button = nullptr;
    eng::RectTransform* strip = nullptr;
};

// One kind of item: kites or reels.
struct Kind {
    bool kite;
    std::string prefix;  // "Kite" or "Reel": the start of every object name
    std::string noun;    // "KITE" or "REEL"
};

// One card of the strip, registered with the shop in item order.
void build_card(eng::Scene& s, Kite_Buy_Select& shop, const Kind& kind, eng::Object& strip, int n,
                const std::vector<Picture>& pictures, int price) {
    const std::string num = std::to_string(n);
    const std::string btn_field = kind.kite ? "Kite_BTN_Obj_" : "Reel_BTN_Obj_";
    eng::Object& card = s.create(btn_field + num, &strip);
    place(card, {0, 0.5f}, {kFirstCard + kCardPitch * (n - 1), 0}, kCardSize);
    auto& img = card.add<eng::Image>(kCardTint);
    img.texture = shop_art::card();
    img.corner_radius = 30;
    auto& btn = card.add<eng::Button>();
    auto& shine = card.add<eng::ShineEffect>();
    shine.period = 2.4f;
    shine.set_enabled(false);

    // The picture of the stored country, set again by the shop at start.
    eng::Image& pic = picture(s, card, kind.prefix + (kind.kite ? "_Img_" : "_RawImg_") + num,
                              n - 1 < static_cast<int>(pictures.size()) ? pictures[n - 1] : nullptr,
                              {0.5f, 1}, {0, -150}, {240, 240});
    text(s, card, kind.prefix + "_Name_TXT_" + num, kind.noun + " " + num, {0.5f, 0}, {0, 128},
         {280, 50}, 38);

    // Under the badge: the owned state, seen once the badge goes.
    eng::Object& owned = panel(s, card, kind.prefix + "_Owned_Obj_" + num, {0.5f, 0}, {0, 58},
                               {220, 64}, kOwnedPill, 32);
    picture(s, owned, kind.prefix + "_Owned_Tick_" + num, shop_art::tick(), {0, 0.5f}, {34, 0},
            {36, 36}, {0.55f, 0.9f, 0.6f, 1});
    text(s, owned, kind.prefix + "_Owned_TXT_" + num, "OWNED", {0.5f, 0.5f}, {22, 0}, {150, 60}, 32,
         {0.85f, 0.9f, 1, 1});

    // The price-and-buy badge: coin and price, and a lock on the card's corner.
    eng::Object& badge = panel(s, card, kind.prefix + "_Buy_BTN_" + num, {0.5f, 0}, {0, 58},
                               {240, 70}, kBadge, 35, true);
    panel(s, badge, kind.prefix + "_Buy_Gloss_" + num, {0.5f, 1}, {0, -18}, {224, 28},
          {1, 1, 1, 0.22f}, 14);
    picture(s, badge, kind.prefix + "_Buy_Coin_" + num, dialog_art::coin(), {0, 0.5f}, {40, 0},
            {54, 54});
    eng::Text& price_txt =
        text(s, badge, kind.prefix + "_Buy_Value_TXT_" + num, std::to_string(price), {0.5f, 0.5f},
             {22, 0}, {160, 64}, 40, kDarkText);
    price_txt.shadow = false;
    eng::Object& lock = panel(s, badge, kind.prefix + "_Lock_" + num, {0.5f, 0}, {104, 390},
                              {58, 58}, {0.05f, 0.06f, 0.12f, 0.7f}, 29);
    picture(s, lock, kind.prefix + "_Lock_Icon_" + num, shop_art::padlock(), {0.5f, 0.5f}, {0, 0},
            {36, 36}, {1, 0.86f, 0.4f, 1});

    // The selection frame, over everything else on the card.
    eng::Object& frame =
        s.create(std::string(kind.kite ? "SelectedKite_Obj_" : "SelectedReel_Obj_") + num, &card);
    place(frame, {0.5f, 0.5f}, {0, 0}, kCardSize + eng::Vec2{26, 26});
    auto& fimg = frame.add<eng::Image>(eng::Color{1, 1, 1, 1});
    fimg.texture = shop_art::selection_frame();
    fimg.raycast_target = false;
    eng::Object& pill = panel(s, frame, kind.prefix + "_Selected_Pill_" + num, {0.5f, 0}, {0, 71},
                              {236, 68}, kGreen, 34);
    picture(s, pill, kind.prefix + "_Selected_Tick_" + num, shop_art::tick(), {0, 0.5f}, {36, 0},
            {42, 42});
    text(s, pill, kind.prefix + "_Selected_TXT_" + num, "IN USE", {0.5f, 0.5f}, {18, 0}, {160, 60},
         34);
    frame.set_active(false);

    Kite_Buy_Select* sp = &shop;
    const bool kite = kind.kite;
    btn.add_on_click([sp, kite, n] {
        const bool before = (sp->Buy_Confirm_Can && sp->Buy_Confirm_Can->active_self()) ||
                            (sp->Not_EnoughCoin_Can && sp->Not_EnoughCoin_Can->active_self());
        if (kite)
            sp->BT_Kite_Select(n);
        else
            sp->BT_Reel_Select(n);
        const bool after = (sp->Buy_Confirm_Can && sp->Buy_Confirm_Can->active_self()) ||
                           (sp->Not_EnoughCoin_Can && sp->Not_EnoughCoin_Can->active_self());
        // A dialog that opens announces itself.
        if (after && !before) sp->BT_Alert_Sound();
    });

    auto& buttons = kite ? shop.Kite_BTN_Obj : shop.Reel_BTN_Obj;
    buttons.push_back(&card);
    (kite ? shop.SelectedKite_Obj : shop.SelectedReel_Obj).push_back(&frame);
    (kite ? shop.Kite_Buy_Value_TXT : shop.Reel_Buy_Value_TXT).push_back(&price_txt);
    (kite ? shop.Kite_Buy_BTN : shop.Reel_Buy_BTN).push_back(&badge);
    (kite ? shop.Kite_Img : shop.Reel_RawImg).push_back(&pic);
}

// One tab: its panel with a caption and the scrolling strip of cards.
Tab build_tab(eng::Scene& s, eng::Object& parent, Kite_Buy_Select& shop, const Kind& kind,
              const std::vector<Picture>& pictures, const std::array<int, keys::kItemCount>& prices,
              bool front) {
    Tab tab;
    eng::Object& p = s.create(kind.kite ? "KitePanel" : "ReelPanel", &parent);
    // Scaled about the strip's centre, so "Go" and "Come" shrink and grow in place.
    place(p, {0.5f, 0}, {0, kStripY + 40}, {eng::kCanvasWidth, kStripHeight + 100});
    auto& anim = p.add<eng::Animation>();
    anim.add_clip("Go", scale_clip({{0, 1}, {kPanelTime * 0.4f, 1.04f}, {kPanelTime, 0}}));
    anim.add_clip("Come", scale_clip({{0, 0}, {kPanelTime * 0.7f, 1.05f}, {kPanelTime, 1}}));
    p.set_local_scale(uniform(front ? 1 : 0));
    tab.panel = &p;

    text(s, p, kind.prefix + "_Panel_Caption",
         kind.kite ? "TAP A KITE TO FLY IT  -  BUY NEW ONES WITH COINS"
                   : "TAP A REEL TO FLY WITH IT  -  BUY NEW ONES WITH COINS",
         {0.5f, 1}, {0, -95}, {1400, 44}, 30, kLabel);

    eng::Object& view = s.create(kind.prefix + "_Scroll_View", &p);
    place(view, {0.5f, 0}, {0, kStripHeight / 2}, {eng::kCanvasWidth, kStripHeight});
    eng::Object& strip = s.create(kind.kite ? "Kite_Panel_Scroll" : "Reel_Panel_Scroll", &view);
    auto& srt = strip.add<eng::RectTransform>();
    srt.set_anchors({0, 0}, {1, 1});
    srt.pivot = {0, 0.5f};
    srt.set_offsets({0, 0}, {Kite_Buy_Select::kScrollSpan, 0});
    auto& scroll = view.add<eng::ScrollArea>();
    scroll.content = &srt;
    scroll.min_x = -Kite_Buy_Select::kScrollSpan;
    scroll.max_x = 0;
    scroll.wheel_step = kCardPitch;  // a notch of the mouse wheel moves one card
    tab.strip = &srt;

    for (int n = 1; n <= keys::kItemCount; ++n)
        build_card(s, shop, kind, strip, n, pictures, prices[n - 1]);
    return tab;
}

// A tab button: its two looks, a shine while it is in front, and the grow and
// shrink clips the home screen plays when the tabs change.
eng::Button& build_tab_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                              const std::string& caption, Picture icon, float x, bool front,
                              const std::vector<Picture>& looks, std::function<void()> on_click) {
    eng::Object& o = s.create(name, &parent);
    place(o, {0.5f, 0}, {x, 868}, {440, 128});
    auto& img = o.add<eng::Image>(eng::Color{1, 1, 1, 1});
    img.texture = looks[front ? 1 : 0];
    auto& btn = o.add<eng::Button>();
    btn.add_on_click(std::move(on_click));
    auto& shine = o.add<eng::ShineEffect>();
    shine.set_enabled(front);
    auto& anim = o.add<eng::Animation>();
    anim.add_clip("Increase-Btn", scale_clip({{0, kTabSmall}, {kTabTime, 1}}));
    anim.add_clip("Decrease-Btn", scale_clip({{0, 1}, {kTabTime, kTabSmall}}));
    o.set_local_scale(uniform(front ? 1 : kTabSmall));
    picture(s, o, name + "_Icon", std::move(icon), {0, 0.5f}, {86, 0}, {104, 104});
    text(s, o, name + "_Label", caption, {0.5f, 0.5f}, {46, 0}, {280, 110}, 56);
    return btn;
}

// A pill button with an icon on its left.
eng::Button& icon_pill(eng::Scene& s, eng::Object& parent, const std::string& name,
                       const std::string& caption, Picture icon, float icon_turn, eng::Vec2 pos,
                       eng::Vec2 size, eng::Color c, std::function<void()> on_click,
                       float font = 46) {
    eng::Button& b =
        button(s, parent, name, caption, {0, 0}, pos, size, c, std::move(on_click), font);
    eng::Object& o = b.object();
    if (auto* label = o.find_child(name + "_Label"))
        if (auto* rt = label->get<eng::RectTransform>())
            rt->anchored_position = {size.y * 0.32f, 0};
    eng::Image& ic = picture(s, o, name + "_Icon", std::move(icon), {0, 0.5f}, {size.y * 0.56f, 0},
                             {size.y * 0.5f, size.y * 0.5f});
    ic.object().set_local_euler({0, 0, icon_turn});
    return b;
}

// Fills a shop dialog with the item tapped last whenever it opens.
class ShopDialogLook : public eng::Behaviour {
  public:
    Kite_Buy_Select* shop = nullptr;
    eng::Text* title = nullptr;
    eng::Image* item = nullptr;
    eng::Text* price = nullptr;
    eng::Text* message = nullptr;
    bool confirm = true;  // the confirmation (else the not-enough-coins notice)

    void on_enabled() override {
        if (!shop) return;
        const bool kite = shop->Click_Index != 2;
        const int n = kite ? shop->Kite_Index : shop->Reel_Index;
        const auto& prices = kite ? shop->Kite_Buy_Value : shop->Reel_Buy_Value;
        const auto& imgs = kite ? shop->Kite_Img : shop->Reel_RawImg;
        const int cost = n >= 1 && n <= static_cast<int>(prices.size()) ? prices[n - 1] : 0;
        const int coins = eng::prefs().get_int(keys::TOTAL_COIN);
        const std::string noun = kite ? "KITE" : "REEL";
        if (title) title->set_text(confirm ? "BUY THIS " + noun + "?" : "NOT ENOUGH COINS");
        if (item && n >= 1 && n <= static_cast<int>(imgs.size()) && imgs[n - 1])
            item->texture = imgs[n - 1]->texture;
        if (price) price->set_text(std::to_string(cost));
        if (!message) return;
        if (confirm)
            message->set_text("You have " + std::to_string(coins) + " coins: " +
                              std::to_string(std::max(0, coins - cost)) + " left after buying.");
        else
            message->set_text("You need " + std::to_string(std::max(0, cost - coins)) +
                              " more coins for " + noun + " " + std::to_string(n) + ".");
    }
};

// A dialog of the shop: window, the item's picture and price, a message line.
ShopDialogLook& build_item_dialog(eng::Scene& s, eng::Object& can, Kite_Buy_Select& shop,
                                  const std::string& name, const std::string& title,
                                  eng::Color title_colour, bool confirm) {
    eng::Object& win =
        window(s, can, name + "_Window", title, {0.5f, 0.5f}, {0, 0}, {900, 640}, title_colour);
    auto& look = can.add<ShopDialogLook>();
    look.shop = &shop;
    look.confirm = confirm;
    if (eng::Object* t = win.find_descendant(name + "_Window_Title"))
        look.title = t->get<eng::Text>();
    eng::Object& stage =
        panel(s, win, name + "_Stage", {0.5f, 1}, {-200, -285}, {280, 280}, kInset, 30);
    look.item = &picture(s, stage, name + "_Item_Img", nullptr, {0.5f, 0.5f}, {0, 0}, {230, 230});
    text(s, win, name + "_Price_Caption", "PRICE", {0.5f, 1}, {170, -185}, {360, 50}, 32, kLabel);
    picture(s, win, name + "_Price_Coin", dialog_art::coin(), {0.5f, 1}, {70, -262}, {80, 80});
    look.price = &text(s, win, name + "_Price_TXT", "0", {0.5f, 1}, {250, -262}, {240, 90}, 76,
                       kGold, eng::TextAlign::MiddleLeft);
    look.message = &text(s, win, name + "_Message_TXT", "", {0.5f, 1}, {170, -365}, {420, 90}, 28,
                         kLabel, eng::TextAlign::MiddleCenter, false);
    look.message->wrap = true;
    return look;
}

void build_dialogs(eng::Scene& s, Kite_Buy_Select& shop) {
    Kite_Buy_Select* sp = &shop;
    eng::Object& confirm = modal(s, "Buy_Confirm_Can", home_order::kDialog, 0.6f);
    build_item_dialog(s, confirm, shop, "Buy_Confirm", "BUY THIS KITE?", kGold, true);
    eng::Object* cwin = confirm.find_child("Buy_Confirm_Window");
    button(s, *cwin, "Buy_Confirm_NO", "NO", {0.5f, 0}, {-200, 90}, {320, 110}, kSlate,
           [sp, &confirm] {
               sp->BT_ButtonClick_Sound();
               confirm.set_active(false);
               sp->BT_ShowNativeADS_KiteReelScreen();
           });
    button(s, *cwin, "BT_Kite_BUY_YES", "BUY", {0.5f, 0}, {200, 90}, {320, 110}, kGreen,
           [sp] { sp->BT_Kite_BUY_YES(); });
    shop.Buy_Confirm_Can = &confirm;

    eng::Object& poor = modal(s, "Not_EnoughCoin_Can", home_order::kDialog, 0.6f);
    build_item_dialog(s, poor, shop, "Not_EnoughCoin", "NOT ENOUGH COINS", {1, 0.6f, 0.5f, 1},
                      false);
    eng::Object* pwin = poor.find_child("Not_EnoughCoin_Window");
    text(s, *pwin, "Not_EnoughCoin_Hint", "Win games, spin the wheel or watch a video for coins.",
         {0.5f, 0}, {0, 185}, {820, 50}, 30, kLabel, eng::TextAlign::MiddleCenter, false);
    button(s, *pwin, "Not_EnoughCoin_OK", "OK", {0.5f, 0}, {0, 90}, {360, 110}, kOrange,
           [sp, &poor] {
               sp->BT_ButtonClick_Sound();
               poor.set_active(false);
               sp->BT_ShowNativeADS_KiteReelScreen();
           });
    shop.Not_EnoughCoin_Can = &poor;
}

// The bottom row: back, the coin video, forward and play.
void build_bottom_bar(HomeBuild& b, eng::Object& can, HomeScreen* home) {
    eng::Scene& s = b.scene;
    panel(s, can, "KiteSelect_Bottom_Band", {0.5f, 0}, {0, 115}, {eng::kCanvasWidth, 190},
          {0.03f, 0.02f, 0.08f, 0.55f}, 0);
    eng::Button& back = icon_pill(s, can, "BT_KiteSelect_Back", "BACK", shop_art::arrow_right(),
                                  180, {190, 115}, {300, 120}, kSlate, [home] {
                                      if (home) home->BT_KiteSelect_Back();
                                  });
    b.back_buttons.push_back({&can, &back});

    eng::Button& video = icon_pill(s, can, "BT_FreeCoin_1", "+100", shop_art::video_icon(), 0,
                                   {720, 115}, {420, 130}, kTeal, [home] {
                                       if (home) home->WatchVideo_TO_FreeCoin_KiteSelect();
                                   });
    eng::Object& vo = video.object();
    picture(s, vo, "BT_FreeCoin_1_Coin", dialog_art::coin(), {1, 0.5f}, {-62, 0}, {70, 70});
    if (auto* label = vo.find_child("BT_FreeCoin_1_Label")) {
        label->get<eng::Text>()->color = kGold;
        if (auto* rt = label->get<eng::RectTransform>()) rt->anchored_position = {10, 0};
    }
    // The cool-down covers the caption while the button waits.
    eng::Object& timer = panel(s, vo, "FreeCoin_TIMER_TXT1", {0.5f, 0.5f}, {52, 0}, {290, 96},
                               {0.03f, 0.12f, 0.16f, 0.92f}, 48);
    eng::ui::write(
        timer, "",
        {.font = 48, .color = {1, 1, 1, 1}, .bold = true, .shadow = true, .wrap = false});
    b.free_coin_buttons[0] = &video;
    b.free_coin_timers[0] = &timer;

    icon_pill(s, can, "BT_Quick_Mode", "NEXT", shop_art::arrow_right(), 0, {1270, 115}, {300, 120},
              kSlate, [home] {
                  if (home) home->BT_Quick_Mode();
              });
    button(
        s, can, "BT_KiteSelect_NEXT", "PLAY", {0, 0}, {1690, 115}, {380, 140}, kOrange,
        [home] {
            if (home) home->BT_KiteSelect_NEXT();
        },
        60);
}

}  // namespace

void build_shop_panel(HomeBuild& b) {
    eng::Scene& s = b.scene;
    auto& shop = b.main_camera.add<Kite_Buy_Select>();
    b.shop = &shop;
    shop.Kite_Buy_Value.assign(kKitePrices.begin(), kKitePrices.end());
    shop.Reel_Buy_Value.assign(kReelPrices.begin(), kReelPrices.end());
    shop.Kite_Texture_Img_India = shop_art::kite_pictures(1);
    shop.Kite_Texture_Img_Pakistan = shop_art::kite_pictures(2);
    // One set of spools serves both countries in the flight, so both lists show it.
    shop.Reel_Texture_Img_India = shop_art::reel_pictures();
    shop.Reel_Texture_Img_China = shop_art::reel_pictures();
    shop.Reel_IMG = shop_art::reel_pictures();

    eng::Object& can = s.create("KiteSelect_Can", &b.canvas);
    can.add<eng::RectTransform>().stretch();
    // The home scene's rooftops show through, dimmed so the cards stand out.
    can.add<eng::Image>(eng::Color{0.02f, 0.01f, 0.06f, 0.38f});

    const int c = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    const Kind kites{true, "Kite", "KITE"}, reels{false, "Reel", "REEL"};
    Tab kt = build_tab(s, can, shop, kites,
                       c == 2 ? shop.Kite_Texture_Img_Pakistan : shop.Kite_Texture_Img_India,
                       kKitePrices, true);
    Tab rt = build_tab(s, can, shop, reels, shop.Reel_Texture_Img_India, kReelPrices, false);
    shop.Kite_Panel_Scroll = kt.strip;
    shop.Reel_Panel_Scroll = rt.strip;

    HomeScreen* home = b.home;
    const auto looks = shop_art::tab_looks();
    eng::Button& kite_tab = build_tab_button(
        s, can, "KiteBtn", "KITES", shop_art::kite_pictures(1)[0], -235, true, looks, [home] {
            if (home) home->ChangePanel(0);
        });
    eng::Button& reel_tab = build_tab_button(
        s, can, "ReelBtn", "REELS", shop_art::reel_pictures()[1], 235, false, looks, [home] {
            if (home) home->ChangePanel(1);
        });

    build_bottom_bar(b, can, home);

    // The purchase burst, over the strip.
    eng::Object& burst = s.create("Buy_Obj_Particle", &can);
    place(burst, {0.5f, 0}, {0, kStripY}, {360, 360});
    auto& particles = burst.add<eng::UiParticleBurst>();
    particles.count = 26;
    particles.size = 92;
    particles.lifetime = 1.5f;
    particles.speed = 950;
    shop.Buy_Obj_Particle = &particles;

    build_dialogs(s, shop);

    if (home) {
        if (!home->KiteSelect_Can) home->KiteSelect_Can = &can;
        home->KitePanel = kt.panel;
        home->ReelPanel = rt.panel;
        home->KiteBtn = &kite_tab;
        home->ReelBtn = &reel_tab;
        home->KiteBtn_Selected = looks;
        home->ReelBtn_Selected = looks;
    }
    // Closed until the player opens the shop.
    can.set_active(false);
}
