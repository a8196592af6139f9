// The home screen's settings: sound, music and vibration toggles, the three volume
// sliders and their on/off buttons, the settings dialog's tabs, and the country.
#include "ads/SecondAdsManager.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "home/HomeScreen.h"
#include "home/IND_PAK_UI.h"
#include "home/Kite_Buy_Select.h"
#include "online/LobbyManager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/device/vibration.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

void show_picture(eng::Image* img, const HomeScreen::Picture& pic) {
    if (img) img->texture = pic;
}

void set_volume(eng::AudioSource* s, float v) {
    if (s) s->volume = v;
}

float slider_value(const eng::Slider* s) {
    return s ? s->value() : 0.0f;
}

// The settings tab's place: under `anchor`, at local x `x` (y and z kept).
void place_tab(IND_PAK_UI* tab, eng::Object* anchor, float x) {
    if (!tab) return;
    eng::Object& o = tab->object();
    if (anchor) o.set_parent(anchor, false);
    if (auto* rt = o.get<eng::RectTransform>()) {
        rt->anchored_position.x = x;
    } else {
        eng::Vec3 p = o.local_position();
        o.set_local_position({x, p.y, p.z});
    }
}

// The tab's highlight, its third country texture.
void highlight(IND_PAK_UI* tab) {
    if (!tab || tab->All_Img.size() < 3) return;
    if (auto* img = tab->object().get<eng::Image>()) img->texture = tab->All_Img[2];
}

}  // namespace

// --- sound and music ---

void HomeScreen::CheckSound_Music() {
    eng::PrefStore& p = eng::prefs();
    // Every visit of the home screen switches sound and music back on; the sliders
    // are what the player keeps.
    p.set_int(keys::MUSIC, 0);
    p.set_int(keys::SOUND, 0);
    Sound_Manager* sm = Sound_Manager::Find();

    const bool sound_on = p.get_int(keys::SOUND) == 0;
    show_picture(Sound, sound_on ? Sound_ON : Sound_OFF);
    p.set_int(keys::CAR_SOUND, sound_on ? 0 : 1);

    if (p.get_int(keys::MUSIC) == 0) {
        show_picture(Music, Music_ON);
        if (sm) sm->BG_Play();
    } else {
        show_picture(Music, Music_OFF);
        if (sm) sm->BG_Stop();
    }

    eng::set_listener_volume(p.get_float(keys::SOUND_VOLUME));
    if (Music_Slider) Music_Slider->set_value_without_notify(p.get_float(keys::MUSIC_VOLUME));
    if (TapSound_Slider)
        TapSound_Slider->set_value_without_notify(p.get_float(keys::TAP_SOUND_VOLUME));
    if (Game_Sound_Slider)
        Game_Sound_Slider->set_value_without_notify(p.get_float(keys::SOUND_VOLUME));
    Apply_Tap_Volume(p.get_float(keys::TAP_SOUND_VOLUME));
    Show_Volume_Icon(BG_Music_BT, Music_Slider);
    Show_Volume_Icon(Tap_Sound_BT, TapSound_Slider);
    Show_Volume_Icon(GameplaySound_BT, Game_Sound_Slider);

    show_picture(Vibrate, p.get_int(keys::VIBRATE) == 0 ? Vibrate_ON : Vibrate_OFF);
}

void HomeScreen::Sound_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    const int now_off = p.get_int(keys::SOUND) == 0 ? 1 : 0;
    p.set_int(keys::SOUND, now_off);
    p.set_int(keys::CAR_SOUND, now_off);
    show_picture(Sound, now_off ? Sound_OFF : Sound_ON);
}

void HomeScreen::Music_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    Sound_Manager* sm = Sound_Manager::Find();
    if (p.get_int(keys::MUSIC) != 0) {
        p.set_int(keys::MUSIC, 0);
        show_picture(Music, Music_ON);
        if (sm) sm->BG_Play();
    } else {
        p.set_int(keys::MUSIC, 1);
        show_picture(Music, Music_OFF);
        if (sm) sm->BG_Stop();
    }
}

void HomeScreen::Vibrate_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::VIBRATE) != 0) {
        p.set_int(keys::VIBRATE, 0);
        show_picture(Vibrate, Vibrate_ON);
        // One buzz tells the player it works.
        eng::vibrate();
    } else {
        p.set_int(keys::VIBRATE, 1);
        show_picture(Vibrate, Vibrate_OFF);
    }
}

// --- volumes ---

void HomeScreen::Show_Volume_Icon(eng::Image* icon, const eng::Slider* slider) {
    show_picture(icon, slider_value(slider) > 0 ? Button_ON_img : Button_OFF_img);
}

void HomeScreen::Apply_Tap_Volume(float v) {
    Sound_Manager* sm = Sound_Manager::Find();
    if (!sm) return;
    for (eng::AudioSource* s : {sm->BT_Sound, sm->BT_Sound_2, sm->BT_Buy_Sound, sm->Coin_Collect})
        set_volume(s, v);
}

void HomeScreen::BT_Sound_Slider_Value_Set() {
    const float v = slider_value(Game_Sound_Slider);
    eng::prefs().set_float(keys::SOUND_VOLUME, v);
    eng::set_listener_volume(v);
    Show_Volume_Icon(GameplaySound_BT, Game_Sound_Slider);
}

void HomeScreen::BT_Music_Slider_Value_Set() {
    const float v = slider_value(Music_Slider);
    eng::prefs().set_float(keys::MUSIC_VOLUME, v);
    if (Sound_Manager* sm = Sound_Manager::Find()) set_volume(sm->BG_Sound, v * 0.5f);
    Show_Volume_Icon(BG_Music_BT, Music_Slider);
}

void HomeScreen::BT_TapSound_Slider_Value_Set() {
    const float v = slider_value(TapSound_Slider);
    eng::prefs().set_float(keys::TAP_SOUND_VOLUME, v);
    Apply_Tap_Volume(v);
    Show_Volume_Icon(Tap_Sound_BT, TapSound_Slider);
}

void HomeScreen::BT_Music_Button_OnOff() {
    if (!Music_Slider) return;
    Music_Slider->set_value_without_notify(Music_Slider->value() > 0 ? 0.0f : 1.0f);
    BT_Music_Slider_Value_Set();
}

void HomeScreen::BT_TapSound_Button_OnOff() {
    if (!TapSound_Slider) return;
    TapSound_Slider->set_value_without_notify(TapSound_Slider->value() > 0 ? 0.0f : 1.0f);
    BT_TapSound_Slider_Value_Set();
}

void HomeScreen::BT_GameSound_Button_OnOff() {
    if (!Game_Sound_Slider) return;
    Game_Sound_Slider->set_value_without_notify(Game_Sound_Slider->value() > 0 ? 0.0f : 1.0f);
    BT_Sound_Slider_Value_Set();
}

// --- settings tabs ---

void HomeScreen::Reapply_Country_Look() {
    for (IND_PAK_UI* ui : UI_Obj) {
        if (!ui) continue;
        ui->set_enabled(false);
        ui->set_enabled(true);
    }
}

void HomeScreen::Apply_Setting_Tab_Highlight() {
    IND_PAK_UI* a = UI_Obj.size() > 0 ? UI_Obj[0] : nullptr;
    IND_PAK_UI* b = UI_Obj.size() > 2 ? UI_Obj[2] : nullptr;
    highlight(Setting_Dialog_ID == 1 ? b : a);
}

void HomeScreen::BT_SET_Setting_ID_SET(int val) {
    if (val > 0) Setting_Dialog_ID = val;
    Reapply_Country_Look();
    IND_PAK_UI* a = UI_Obj.size() > 0 ? UI_Obj[0] : nullptr;
    IND_PAK_UI* b = UI_Obj.size() > 2 ? UI_Obj[2] : nullptr;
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
        lobby->BT_Avtar_Index_SET(p.get_int(keys::Selected_Avtar_ID));
        if (lobby->PlayerNameInput_SettingDialog)
            lobby->PlayerNameInput_SettingDialog->set_text(p.get_string(keys::MAIN_Player_NAME));
    }
}

// --- country ---

void HomeScreen::Show_Country_Ticks() {
    if (Tick_On_Off.size() < 2) return;
    const bool india = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT) == 1;
    show_picture(Ind_Tick, Tick_On_Off[india ? 1 : 0]);
    show_picture(Pak_Tick, Tick_On_Off[india ? 0 : 1]);
}

void HomeScreen::Set_Country(int country) {
    BT_ButtonSound();
    eng::prefs().set_int(keys::IND_PAK_MODE_SELECT, country);
    Show_Country_Ticks();
    Reapply_Country_Look();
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
    p.set_int(keys::FIRST_TIME_SELECT_COUNTRY, 100);
    Show_Country_Ticks();
    if (SecondAdsManager::instance) SecondAdsManager::instance->Show_Native_ADS_HomeScreen();
    ADS_Banner_Show();
}

void HomeScreen::BT_Country_Change_ID(int val) {
    BT_ButtonSound();
    eng::prefs().set_int(keys::CURRENT_ACTION_ID, val);
    show(LostAllData_Can, true);
}

void HomeScreen::BT__LostAllDATA() {
    eng::PrefStore& p = eng::prefs();
    Data_Reset(p);
    Refresh_Level_Buttons();
    show(LostAllData_Can, false);
    if (p.get_int(keys::CURRENT_ACTION_ID) == 1)
        BT_Mode1_IND();
    else
        BT_Mode2_PAK();
}
