/*
 * The shop keeps its state in the preference store: the coins, an owned flag per item and country,
 * and a selected number per kind and country. A tap records the item and its kind, then either
 * stores the selection of an owned item or opens a dialog; the confirmation buys whatever that
 * last tap recorded. Selecting and buying both end by setting a scroll target, which the frame
 * update eases towards. The highlight is worked out from the store on each frame, so writing a
 * selection is enough to move it. Item numbers count from 1, the vectors from 0.
 */
#include "home/Kite_Buy_Select.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ads/SecondAdsManager.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

// Left offsets that bring items 3..15 into view; the strip is 15 cards long, so the
// last three all stop at the end of the strip.
constexpr std::array<float, 13> kScrollTargets = {-200,  -550,  -900,  -1250, -1600, -1950, -2300,
                                                  -2650, -3000, -3350, -3850, -3850, -3850};
// A scroll counts as arrived this close to its target (canvas units).
constexpr float kArrived = 10;
// The share of the remaining distance covered per second of frame time.
constexpr float kScrollRate = 10;
// How much the chosen card stands out.
constexpr float kHighlightScale = 1.03f;

// Gives null for an index outside the vector, including the -1 that a stored selection of 0 turns
// into, so a caller needs just one null test.
template <class T>
T* at(const std::vector<T*>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
}

// The same bounds test for plain values; the caller picks a fallback it can tell from a real
// entry, such as -1 for a price.
template <class T>
T at_or(const std::vector<T>& v, int i, T fallback) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

// Replaces the whole minimum offset, x and y, and passes the maximum back unchanged, so the right
// edge stays where set_right put it.
void set_left(eng::RectTransform& r, eng::Vec2 left) {
    r.set_offsets(left, r.offset_max());
}

void set_right(eng::RectTransform& r, float right) {
    r.set_offsets(r.offset_min(), {right, r.offset_max().y});
}

SecondAdsManager* second_ads() {
    return SecondAdsManager::instance;
}

}  // namespace

float Kite_Buy_Select::Scroll_Target(int s) {
    // Item 3 reads entry 0 (-200) and item 15 reads entry 12 (-3850), so the range test keeps the
    // index inside the 13 entries. Anything else, an unset selection of 0 included, goes to the
    // start of the strip.
    if (s >= 3 && s <= 15) return kScrollTargets[s - 3];
    return 0;
}

int Kite_Buy_Select::country() const {
    return eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
}

void Kite_Buy_Select::on_start() {
    // A label without a matching price keeps the text it has.
    for (size_t i = 0; i < Kite_Buy_Value_TXT.size(); ++i)
        if (Kite_Buy_Value_TXT[i] && i < Kite_Buy_Value.size())
            Kite_Buy_Value_TXT[i]->set_text(std::to_string(Kite_Buy_Value[i]));
    for (size_t i = 0; i < Reel_Buy_Value_TXT.size(); ++i)
        if (Reel_Buy_Value_TXT[i] && i < Reel_Buy_Value.size())
            Reel_Buy_Value_TXT[i]->set_text(std::to_string(Reel_Buy_Value[i]));
    apply_pictures();
    check_Buy_Or_Not();
}

void Kite_Buy_Select::apply_pictures() {
    const int c = country();
    // Any value but 1 or 2 leaves the pictures as they are.
    if (c != 1 && c != 2) return;
    const auto& kites = c == 2 ? Kite_Texture_Img_Pakistan : Kite_Texture_Img_India;
    const auto& reels = c == 2 ? Reel_Texture_Img_China : Reel_Texture_Img_India;
    // The kite cards set the count for both tabs, as the two strips are the same length.
    for (int i = 0; i < static_cast<int>(Kite_Img.size()); ++i) {
        // A card past the end of its picture set keeps its current texture.
        if (eng::Image* img = Kite_Img[i]; img && i < static_cast<int>(kites.size()))
            img->texture = kites[i];
        if (eng::Image* img = at(Reel_RawImg, i); img && i < static_cast<int>(reels.size()))
            img->texture = reels[i];
    }
}

void Kite_Buy_Select::check_Buy_Or_Not() {
    eng::PrefStore& p = eng::prefs();
    const int c = country();
    // The count comes from the kite buttons, not the badges, so the badge is looked up through
    // at() in case that list is shorter.
    for (int i = 0; i < static_cast<int>(Kite_BTN_Obj.size()); ++i)
        if (eng::Object* badge = at(Kite_Buy_BTN, i))
            badge->set_active(p.get_int(keys::KITE_BUY(i + 1, c)) != 1);
    for (int i = 0; i < static_cast<int>(Reel_Buy_BTN.size()); ++i)
        if (eng::Object* badge = Reel_Buy_BTN[i])
            badge->set_active(p.get_int(keys::REEL_BUY(i + 1, c)) != 1);
    apply_pictures();
}

void Kite_Buy_Select::BT_Kite_Select(int val) {
    BT_ButtonClick_Sound();
    // The item and its kind must be stored before a dialog opens, as BT_Kite_BUY_YES has only
    // these fields to tell what to buy.
    Kite_Index = val;
    Click_Index = 1;
    tap(true, val);
}

void Kite_Buy_Select::BT_Reel_Select(int val) {
    BT_ButtonClick_Sound();
    Reel_Index = val;
    Click_Index = 2;
    tap(false, val);
}

void Kite_Buy_Select::tap(bool kite, int val) {
    eng::PrefStore& p = eng::prefs();
    const int c = country();
    const int owned = p.get_int(kite ? keys::KITE_BUY(val, c) : keys::REEL_BUY(val, c));
    if (owned == 1) {
        p.set_int(kite ? keys::Selected_Kite_MODE(c) : keys::Selected_Reel_MODE(c), val);
        Selected_Kite_Reel_Animation();
        return;
    }
    // An item without a price (a number past the table) can never be afforded.
    const int price = at_or(kite ? Kite_Buy_Value : Reel_Buy_Value, val - 1, -1);
    // With a price of 500, 500 coins are enough and 499 open the other dialog. The test for price
    // >= 0 is needed because any balance from 0 up would pass the comparison with the fallback of
    // -1.
    const bool affordable = owned == 0 && price >= 0 && p.get_int(keys::TOTAL_COIN) >= price;
    if (eng::Object* dialog = affordable ? Buy_Confirm_Can : Not_EnoughCoin_Can)
        dialog->set_active(true);
    if (auto* ads = second_ads()) ads->Show_Native_ADS_AllDialog();
}

// The badge check must come after buy, which writes the owned flags it depends on; it also runs
// when buy refuses.
void Kite_Buy_Select::BT_Kite_BUY_YES() {
    if (Click_Index == 1) buy(true, Kite_Index);
    if (Click_Index == 2) buy(false, Reel_Index);
    // The wheel's badge depends on how much of the shop is owned.
    if (auto* freecoin = object().get<FreeCoin_Enable_Disable>())
        freecoin->Check_All_Kite_Reel_Purchased_OR_NOT();
}

// Everything is read and tested before anything is written, so a refused purchase changes neither
// the coins nor the flag.
void Kite_Buy_Select::buy(bool kite, int n) {
    eng::PrefStore& p = eng::prefs();
    const int c = country();
    const std::string flag = kite ? keys::KITE_BUY(n, c) : keys::REEL_BUY(n, c);
    const int price = at_or(kite ? Kite_Buy_Value : Reel_Buy_Value, n - 1, -1);
    const int coins = p.get_int(keys::TOTAL_COIN);
    // Already bought, or the coins went elsewhere since the tap: the dialog stays open.
    if (price < 0 || p.get_int(flag) != 0 || coins < price) return;

    if (Sound_Manager* sm = Sound_Manager::Find()) sm->BT_BUY_CLICK_Sound();
    if (Buy_Confirm_Can) Buy_Confirm_Can->set_active(false);
    // The test above keeps the balance from going below 0: 700 coins and a price of 500 leave 200.
    p.set_int(keys::TOTAL_COIN, coins - price);
    p.set_int(flag, 1);

    const auto& pictures = kite ? (c == 1 ? Kite_Texture_Img_India : Kite_Texture_Img_Pakistan)
                                : (c == 1 ? Reel_Texture_Img_India : Reel_Texture_Img_China);
    // An item number past the picture set gives a null texture instead of a read outside the
    // vector.
    buy_Matirial.texture = at_or(pictures, n - 1, std::shared_ptr<const eng::Texture>{});
    if (Buy_Obj_Particle) {
        Buy_Obj_Particle->texture = buy_Matirial.texture;
        Buy_Obj_Particle->color = buy_Matirial.color;
        Buy_Obj_Particle->play();
    }

    // Must follow the write of the owned flag, or the item just bought would keep its badge.
    check_Buy_Or_Not();
    p.set_int(kite ? keys::Selected_Kite_MODE(c) : keys::Selected_Reel_MODE(c), n);
    Selected_Kite_Reel_Animation();
}

// Only sets the goal; on_frame does the moving. The item comes from the tab in front, not from the
// kind tapped last.
void Kite_Buy_Select::Selected_Kite_Reel_Animation() {
    const int c = country();
    const int s = eng::prefs().get_int(Kite_reel_Scroll_Index == 1 ? keys::Selected_Kite_MODE(c)
                                                                   : keys::Selected_Reel_MODE(c));
    // For item 5 the target is -900 and the right offset becomes -900 + 3850 = 2950; for item 15
    // the right offset is 0.
    lft_riht = Scroll_Target(s);
    isnextpress = true;
    // Both strips keep the span past the viewport that the scroll table is made for.
    if (Kite_Panel_Scroll) set_right(*Kite_Panel_Scroll, lft_riht + kScrollSpan);
    if (Reel_Panel_Scroll) set_right(*Reel_Panel_Scroll, lft_riht + kScrollSpan);
}

void Kite_Buy_Select::on_frame() {
    if (isnextpress) {
        eng::RectTransform* panel =
            Kite_reel_Scroll_Index == 1 ? Kite_Panel_Scroll : Reel_Panel_Scroll;
        if (panel) {
            const eng::Vec2 left = panel->offset_min();
            // Arrival ends the scroll, yet the easing below still runs once more in this frame.
            // The strip comes to rest near the target and is not snapped onto it.
            if (std::fabs(left.x - lft_riht) <= kArrived) {
                isnextpress = false;
                set_right(*panel, lft_riht + kScrollSpan);
            }
            eng::Engine* e = eng::Engine::current();
            const float dt = e ? static_cast<float>(e->time().delta()) : 0;
            // At 0.02 s per frame f is 0.2, so a strip at 0 heading for -900 moves to -180, then
            // to -324. The clamp keeps a frame longer than 0.1 s from carrying it past the target.
            const float f = std::clamp(dt * kScrollRate, 0.0f, 1.0f);
            const eng::Vec2 target{lft_riht, 0};
            set_left(*panel, left + (target - left) * f);
        }
    }
    // Both tabs are refreshed, not just the front one, so a new selection or country shows without
    // a further call.
    const int c = country();
    highlight(keys::Selected_Kite_MODE(c), SelectedKite_Obj, Kite_BTN_Obj);
    highlight(keys::Selected_Reel_MODE(c), SelectedReel_Obj, Reel_BTN_Obj);
}

void Kite_Buy_Select::highlight(const std::string& key, const std::vector<eng::Object*>& frames,
                                const std::vector<eng::Object*>& buttons) {
    const int k = eng::prefs().get_int(key) - 1;
    // A damaged selection outside the strip highlights nothing rather than reading past it.
    eng::Object* frame = at(frames, k);
    eng::Object* button = at(buttons, k);
    if (!frame || !button) return;
    // A frame that is still inactive means the selection has changed. Only then are the other
    // frames, scales and shines of the tab reset, which spares that sweep while the choice stays
    // the same.
    if (!frame->active_self()) {
        for (eng::Object* f : frames)
            if (f) f->set_active(false);
        for (eng::Object* b : buttons) {
            if (!b) continue;
            b->set_local_scale({1, 1, 1});
            if (auto* shine = b->get<eng::ShineEffect>()) shine->set_enabled(false);
        }
    }
    frame->set_active(true);
    button->set_local_scale({kHighlightScale, kHighlightScale, kHighlightScale});
    if (auto* shine = button->get<eng::ShineEffect>()) shine->set_enabled(true);
}

void Kite_Buy_Select::BT_ShowNativeADS_KiteReelScreen() {
    SecondAdsManager* ads = second_ads();
    if (!ads) return;
    if (Click_Index == 1)
        ads->Show_Native_ADS_KiteSelect();
    else
        ads->Show_Native_ADS_ReelSelect();
}

void Kite_Buy_Select::WatchVideo_TO_FreeCoin() {
    BT_ButtonClick_Sound();
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::TOTAL_COIN, p.get_int(keys::TOTAL_COIN) + 500);
}

// Stays silent when no Sound_Manager is found.
void Kite_Buy_Select::BT_ButtonClick_Sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->BT_CLICK_Sound();
}

void Kite_Buy_Select::BT_Alert_Sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->Alert_Open_Sound();
}
