// The home screen's panels, game modes and shop tabs.
#include "ads/ADS_Manager.h"
#include "ads/SecondAdsManager.h"
#include "home/HomeScreen.h"
#include "home/Kite_Buy_Select.h"
#include "online/LobbyManager.h"
#include "platform/core/engine.h"
#include "platform/device/reachability.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

// A panel that is not wired is skipped, so the remaining steps of a navigation still run.
void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

SecondAdsManager* second_ads() {
    return SecondAdsManager::instance;
}

// The engine's vector equality: a squared distance from (1, 1, 1) below 1e-10.
bool full_scale(const eng::Object* o) {
    // A missing panel counts as not in front.
    if (!o) return false;
    eng::Vec3 d = o->local_scale() - eng::Vec3{1, 1, 1};
    // A panel still being animated fails this: a uniform scale of 0.99 gives 3 * 0.0001 = 0.0003,
    // far above the limit.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// An object without an Animation keeps its pose; the rest of a tab switch goes on without it.
void play(eng::Object* o, const char* clip) {
    if (!o) return;
    if (auto* a = o->get<eng::Animation>()) a->play(clip);
}

void play(eng::Button* b, const char* clip) {
    if (b) play(&b->object(), clip);
}

void set_interactable(eng::Button* b, bool on) {
    if (b) b->set_interactable(on);
}

void shine(eng::Button* b, bool on) {
    if (!b) return;
    if (auto* s = b->object().get<eng::ShineEffect>()) s->set_enabled(on);
}

// With fewer looks than `which` needs, the button keeps the picture it has.
void tab_look(eng::Button* b, const std::vector<HomeScreen::Picture>& looks, size_t which) {
    if (!b || which >= looks.size()) return;
    if (auto* img = b->object().get<eng::Image>()) img->texture = looks[which];
}

}  // namespace

// Callers store the mode or the level before this, because the next scene works from the stored
// keys.
void HomeScreen::Load_Loading() {
    if (eng::Engine* e = eng::Engine::current()) e->load_scene("Loading");
}

// --- panels ---

void HomeScreen::BT_HomeScreen_Play() {
    BT_ButtonSound();
    show(HomeScreen_Can, false);
    show(ModeSelect_Can, true);
}

void HomeScreen::BT_ModeSelect_Back() {
    BT_ButtonSound();
    show(ModeSelect_Can, false);
    show(HomeScreen_Can, true);
    if (second_ads()) second_ads()->Show_Native_ADS_HomeScreen();
}

// Returns straight to the home panel, although BT_Tournament_Mode opens level select from the mode
// choice.
void HomeScreen::BT_LVLSelect_Back() {
    BT_ButtonSound();
    show(HomeScreen_Can, true);
    show(LevelSelect_Can, false);
}

void HomeScreen::BT_LVLSelect_NEXT() {
    BT_ButtonSound();
    Load_Loading();
    if (second_ads()) second_ads()->Hide_Native_ADS();
}

void HomeScreen::BT_LEVEL_Select(int val) {
    // Stored first: Unlock_Animation takes its scroll target from this key, and so does the level
    // that starts.
    eng::prefs().set_int(keys::LVL_NO, val);
    Unlock_Animation();
    // A tap on a level starts it (the click comes with the start).
    BT_LVLSelect_NEXT();
}

void HomeScreen::BT_Lock_Level_Info_NOTIFICATION() {
    BT_ButtonSound();
    if (LobbyManager::Instance) LobbyManager::Instance->Show_Valid_Info(Lock_Message);
}

void HomeScreen::BT_Inventory_KiteReel() {
    BT_ButtonSound();
    show(HomeScreen_Can, false);
    show(KiteSelect_Can, true);
    // The inventory may have changed since the shop last looked: a country change
    // in the settings, an item won on the wheel. Badges and pictures follow it.
    if (auto* shop = object().get<Kite_Buy_Select>()) shop->check_Buy_Or_Not();
    // A shop left on the reel tab comes back on kites. If kites are already in front, ChangePanel
    // switches nothing and only runs the selected item's animation.
    ChangePanel(0);
    if (second_ads()) second_ads()->Show_Native_ADS_KiteSelect();
    ADS_Banner_Hide();
}

void HomeScreen::BT_KiteSelect_Back() {
    BT_ButtonSound();
    // The kite panel's scale tells which tab is in front; no separate flag is kept. On kites the
    // back button leaves the shop, on reels it steps back to kites first.
    if (full_scale(KitePanel)) {
        show(KiteSelect_Can, false);
        show(HomeScreen_Can, true);
        ADS_Show_Int();
        ADS_Banner_Show();
    } else {
        ChangePanel(0);
        if (second_ads()) second_ads()->Show_Native_ADS_KiteSelect();
    }
}

void HomeScreen::BT_Quick_Mode() {
    BT_ButtonSound();
    // The mirror of BT_KiteSelect_Back: from kites it steps on to reels, and a reel panel at full
    // size means the shop is finished.
    if (full_scale(ReelPanel)) {
        show(KiteSelect_Can, false);
        show(HomeScreen_Can, true);
        if (second_ads()) {
            second_ads()->Show_Native_ADS_HomeScreen();
            second_ads()->Show_FullScreen_ADS();
        }
    } else {
        ChangePanel(1);
        if (second_ads()) second_ads()->Show_Native_ADS_ReelSelect();
    }
}

void HomeScreen::BT_KiteSelect_NEXT() {
    BT_ButtonSound();
    show(KiteSelect_Can, false);
    show(ModeSelect_Can, true);
}

// --- shop tabs ---

void HomeScreen::ChangePanel(int no) {
    // Any value other than 0 means reels.
    const bool kites = no == 0;
    eng::Button* target = kites ? KiteBtn : ReelBtn;
    eng::Button* other = kites ? ReelBtn : KiteBtn;
    // Only a tab that is not in front yet (its button still small) switches.
    if (target && target->object().local_scale().x < 1) {
        BT_ButtonSound();
        eng::Object* in = kites ? KitePanel : ReelPanel;
        eng::Object* out = kites ? ReelPanel : KitePanel;
        // The old panel leaves at once, while the new one waits for the first half second of
        // PlayAfterAsecond, so the two do not cross.
        play(out, "Go");
        eng::start_sequence(*this, PlayAfterAsecond(in));
        play(target, "Increase-Btn");
        play(other, "Decrease-Btn");
        // Both tab buttons refuse taps until PlayAfterAsecond releases them about a second later;
        // otherwise a tap could start a second switch over the running one.
        set_interactable(target, false);
        set_interactable(other, false);
        shine(target, true);
        shine(other, false);
        tab_look(target, kites ? KiteBtn_Selected : ReelBtn_Selected, 1);
        tab_look(other, kites ? ReelBtn_Selected : KiteBtn_Selected, 0);
        // The shop counts its tabs from 1: ChangePanel(0) stores 1 and ChangePanel(1) stores 2.
        if (auto* shop = object().get<Kite_Buy_Select>())
            shop->Kite_reel_Scroll_Index = kites ? 1 : 2;
    }
    // Runs on every call, also when no switch was needed, and after the index above is up to date.
    if (auto* shop = object().get<Kite_Buy_Select>()) shop->Selected_Kite_Reel_Animation();
}

eng::Task HomeScreen::PlayAfterAsecond(eng::Object* panel) {
    // This pause belongs to the outgoing panel's "Go", started by ChangePanel just before.
    co_await eng::wait(0.5);
    play(panel, "Come");
    co_await eng::wait(0.5);
    // Both buttons are released, whichever tab came in, since ChangePanel locked both.
    set_interactable(KiteBtn, true);
    set_interactable(ReelBtn, true);
}

// --- game modes ---

bool HomeScreen::Mode_Keys(bool needs_connection, int online, int mode_select) {
    // Tested before any key is written, so a refused online choice leaves the previous mode and
    // status as they were.
    if (needs_connection && !eng::network_reachable()) {
        show(No_Internet_Can, true);
        if (second_ads()) second_ads()->Show_Native_ADS_AllDialog();
        return false;
    }
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::ONLINE_MODE, online);
    // 0 means keep the stored mode. BT_M_Mode_Offline passes 0, so after a tournament choice
    // MODE_SELECT remains 2.
    if (mode_select > 0) p.set_int(keys::MODE_SELECT, mode_select);
    // Cleared for offline and online choices alike, so a room joined earlier does not carry over
    // into the new mode.
    p.set_int(keys::OFFLINE_ROOM_JOIN, 0);
    if (Sound_Manager* sm = Sound_Manager::Find())
        sm->currentStatus = online ? Sound_Manager::Status::online : Sound_Manager::Status::Offline;
    return true;
}

void HomeScreen::BT_Classic_Mode() {
    BT_ButtonSound();
    // The result can be ignored: without a connection need Mode_Keys returns true every time. The
    // keys must be written before the scene load.
    Mode_Keys(false, 0, 1);
    Load_Loading();
    if (second_ads()) second_ads()->Hide_Native_ADS();
}

void HomeScreen::BT_Tournament_Mode() {
    BT_ButtonSound();
    // Leaves ONLINE_MODE 0 and MODE_SELECT 2. No scene is loaded yet; that happens when a level is
    // chosen.
    Mode_Keys(false, 0, 2);
    show(HomeScreen_Can, false);
    show(ModeSelect_Can, false);
    show(LevelSelect_Can, true);
    Unlock_Animation();
}

void HomeScreen::BT_M_Mode_Offline() {
    BT_ButtonSound();
    // The mode of the last choice stays: this only leaves any room behind.
    Mode_Keys(false, 0, 0);
    Load_Loading();
}

void HomeScreen::BT_M_Mode_Online() {
    BT_ButtonSound();
    // On false the no-connection notice is already open and the lobby must not be entered. On true
    // ONLINE_MODE and MODE_SELECT are both 1.
    if (!Mode_Keys(true, 1, 1)) return;
    if (LobbyManager::Instance) LobbyManager::Instance->SkipUserName();
}

void HomeScreen::BT_M_Mode_PrivateRoom() {
    BT_ButtonSound();
    // Same keys as BT_M_Mode_Online; only the lobby call that follows tells the online entries
    // apart.
    if (!Mode_Keys(true, 1, 1)) return;
    if (LobbyManager::Instance) LobbyManager::Instance->Create_Or_Join_PrivateRoom();
}

void HomeScreen::BT_M_Mode_FB_Login() {
    BT_ButtonSound();
    if (!Mode_Keys(true, 1, 1)) return;
    if (LobbyManager::Instance) LobbyManager::Instance->Room_Create_Code_FB_Login();
}
