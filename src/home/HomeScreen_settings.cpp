// The home screen's settings: sound, music and vibration toggles, the three volume
// sliders and their on/off buttons (with the rules of presentation/audio_settings.h),
// the settings dialog's tabs, and the country.
#include "ads/SecondAdsManager.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "home/HomeScreen.h"
#include "home/IND_PAK_UI.h"
#include "home/Kite_Buy_Select.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "presentation/audio_settings.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Only the widget is tested; an empty picture is assigned as it is.
void show_picture(eng::Image* img, const HomeScreen::Picture& pic) {
    if (img) img->texture = pic;
}

// The settings tab's place: under `anchor`, at local x `x` (y and z kept).
void place_tab(IND_PAK_UI* tab, eng::Object* anchor, float x) {
    if (!tab) return;
    eng::Object& o = tab->object();
    // The parent is changed before x is set, because x is measured from the new anchor.
    if (anchor) o.set_parent(anchor, false);
    // A UI element is placed by its anchored position, anything else by its local position.
    if (auto* rt = o.get<eng::RectTransform>()) {
        rt->anchored_position.x = x;
    } else {
        eng::Vec3 p = o.local_position();
        o.set_local_position({x, p.y, p.z});
    }
}

// The tab's highlight, its third country texture.
void highlight(IND_PAK_UI* tab) {
    // Without a third texture the tab keeps its current look.
    if (!tab || tab->All_Img.size() < 3) return;
    if (auto* img = tab->object().get<eng::Image>()) img->texture = tab->All_Img[2];
}

}  // namespace

// --- sound and music ---

AudioSettings HomeScreen::audio_settings() const {
    // Built anew for each call from the current widgets, so nothing is kept between two calls.
    return AudioSettings(AudioSettings::Screen::home, AudioSettings::widgets_of(*this));
}

void HomeScreen::CheckSound_Music() {
    eng::PrefStore& p = eng::prefs();
    // Every visit of the home screen switches sound and music back on; the sliders
    // are what the player keeps.
    p.set_int(keys::MUSIC, 0);
    p.set_int(keys::SOUND, 0);
    // Comes after the two writes, so the icons and volumes are set with sound and music already
    // on.
    audio_settings().apply_stored();
}

void HomeScreen::Sound_BT() {
    BT_ButtonSound();
    audio_settings().toggle_sound();
}

void HomeScreen::Music_BT() {
    BT_ButtonSound();
    audio_settings().toggle_music();
}

void HomeScreen::Vibrate_BT() {
    BT_ButtonSound();
    audio_settings().toggle_vibrate();
}

// --- volumes ---

void HomeScreen::BT_Sound_Slider_Value_Set() {
    audio_settings().apply_sound_slider();
}

void HomeScreen::BT_Music_Slider_Value_Set() {
    audio_settings().apply_music_slider();
}

void HomeScreen::BT_TapSound_Slider_Value_Set() {
    audio_settings().apply_tap_slider();
}

void HomeScreen::BT_Music_Button_OnOff() {
    audio_settings().flip_music_slider();
}

void HomeScreen::BT_TapSound_Button_OnOff() {
    audio_settings().flip_tap_slider();
}

void HomeScreen::BT_GameSound_Button_OnOff() {
    audio_settings().flip_sound_slider();
}

// --- settings tabs ---

void HomeScreen::Reapply_Country_Look() {
    for (IND_PAK_UI* ui : UI_Obj) {
        if (!ui) continue;
        // Switching the component off and on makes its enabling step run again, which picks the
        // look for the stored country. Tab highlights are therefore applied after this, not
        // before.
        ui->set_enabled(false);
        ui->set_enabled(true);
    }
}

void HomeScreen::Apply_Setting_Tab_Highlight() {
    IND_PAK_UI* a = UI_Obj.size() > 0 ? UI_Obj[0] : nullptr;
    IND_PAK_UI* b = UI_Obj.size() > 2 ? UI_Obj[2] : nullptr;
    // Tab 1 in front highlights element 2, any other tab highlights element 0. Only textures
    // change here; the tabs stay where BT_SET_Setting_ID_SET placed them.
    highlight(Setting_Dialog_ID == 1 ? b : a);
}

void HomeScreen::BT_SET_Setting_ID_SET(int val) {
    // A value of 0 or less refreshes the dialog on the tab already in front.
    if (val > 0) Setting_Dialog_ID = val;
    Reapply_Country_Look();
    IND_PAK_UI* a = UI_Obj.size() > 0 ? UI_Obj[0] : nullptr;
    IND_PAK_UI* b = UI_Obj.size() > 2 ? UI_Obj[2] : nullptr;
    // The two tabs trade places. For val 1, element 2 gets the highlight and goes to the first
    // anchor at -719, and element 0 goes to the second at -689; val 2 does the reverse. Another
    // number moves neither.
    if (Setting_Dialog_ID == 1) {
        highlight(b);
        place_tab(a, Setting_Button_Obj_2, -689);
        place_tab(b, Setting_Button_Obj_1, -719);
    } else if (Setting_Dialog_ID == 2) {
        highlight(a);
        place_tab(a, Setting_Button_Obj_1, -719);
        place_tab(b, Setting_Button_Obj_2, -689);
    }
    eng::PrefStore& p = eng::prefs();
    if (LobbyManager* lobby = LobbyManager::Instance) {
        // Avatar and name are filled from the store each time a tab is set, so the dialog shows
        // the saved values.
        lobby->BT_Avtar_Index_SET(p.get_int(keys::Selected_Avtar_ID));
        if (lobby->PlayerNameInput_SettingDialog)
            lobby->PlayerNameInput_SettingDialog->set_text(p.get_string(keys::MAIN_Player_NAME));
    }
}

// --- country ---

void HomeScreen::Show_Country_Ticks() {
    if (Tick_On_Off.size() < 2) return;
    // Any value other than 1 counts as the second country. With 2 stored, Ind_Tick gets element 0
    // (unticked) and Pak_Tick element 1 (ticked).
    const bool india = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT) == 1;
    show_picture(Ind_Tick, Tick_On_Off[india ? 1 : 0]);
    show_picture(Pak_Tick, Tick_On_Off[india ? 0 : 1]);
}

void HomeScreen::Set_Country(int country) {
    BT_ButtonSound();
    // Written before everything below, since the ticks, looks, wheel check and shop all follow the
    // stored country.
    eng::prefs().set_int(keys::IND_PAK_MODE_SELECT, country);
    Show_Country_Ticks();
    Reapply_Country_Look();
    // Must follow Reapply_Country_Look, which could otherwise replace the highlight with the tab's
    // plain look.
    Apply_Setting_Tab_Highlight();
    // The wheel stays open until the new country's shop is complete too.
    if (auto* f = object().get<FreeCoin_Enable_Disable>())
        f->Check_All_Kite_Reel_Purchased_OR_NOT();
    // The shop shows the new country's pictures and inventory, not the old one's.
    if (auto* shop = object().get<Kite_Buy_Select>()) shop->check_Buy_Or_Not();
}

void HomeScreen::BT_Mode1_IND() {
    Set_Country(1);
}

void HomeScreen::BT_Mode2_PAK() {
    Set_Country(2);
}

void HomeScreen::FirstTime_Mode_Value(int Val) {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::IND_PAK_MODE_SELECT, Val);
    show(FirstTime_Country_Can, false);
    show(HomeScreen_Can, true);
    // Marks the choice as made. A run that ends before the player chooses does not get this far,
    // so the marker stays unwritten.
    p.set_int(keys::FIRST_TIME_SELECT_COUNTRY, 100);
    Show_Country_Ticks();
    if (SecondAdsManager::instance) SecondAdsManager::instance->Show_Native_ADS_HomeScreen();
    ADS_Banner_Show();
}

void HomeScreen::BT_Country_Change_ID(int val) {
    BT_ButtonSound();
    // The choice waits in the store until the confirmation's yes reads it; the country itself is
    // unchanged until then.
    eng::prefs().set_int(keys::CURRENT_ACTION_ID, val);
    show(LostAllData_Can, true);
}

void HomeScreen::BT__LostAllDATA() {
    eng::PrefStore& p = eng::prefs();
    // The reset comes before the new country is set, so that choice is not wiped with the old
    // progress. Data_Reset must leave CURRENT_ACTION_ID alone, because it is read below.
    Data_Reset(p);
    // The level buttons are not redrawn by the reset itself, so they are brought in step with the
    // emptied progress here.
    Refresh_Level_Buttons();
    show(LostAllData_Can, false);
    // A stored 1 leads to country 1; every other value, including a lost one, ends in country 2.
    if (p.get_int(keys::CURRENT_ACTION_ID) == 1)
        BT_Mode1_IND();
    else
        BT_Mode2_PAK();
}
