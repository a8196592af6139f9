/*
 * Sets the volumes of the sound manager's sources and starts them. The menu, stop and dialog
 * operations work by balancing volumes: each raises the group it wants, or none, and sets others
 * to 0. Entering play also draws a track and starts the play-area sources. Effects read the stored
 * switch at every call, then start their source at whatever volume it already has. Any source may
 * be null, so the helpers below skip missing ones.
 */
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/prefs/pref_store.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

float music_volume() {
    return eng::prefs().get_float(keys::MUSIC_VOLUME);
}

// Effects are on while "SOUND" is 0 (a missing key means on).
bool effects_on() {
    return eng::prefs().get_int(keys::SOUND) == 0;
}

void set_volume(eng::AudioSource* s, float v) {
    if (s) s->volume = v;
}

void play_at(eng::AudioSource* s, float v) {
    if (!s) return;
    s->volume = v;
    s->play();
}

void play(eng::AudioSource* s) {
    if (s) s->play();
}

// One clip of a list, drawn uniformly; an empty list is a scene mistake, reported once.
eng::ClipRef draw(const std::vector<eng::ClipRef>& clips, const char* list) {
    if (clips.empty()) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "Sound_Manager: %s has no clips\n", list);
        told = true;
        return nullptr;
    }
    // The index must stay below the list's size, so this relies on range() leaving out its upper
    // bound: three clips give 0, 1 or 2.
    return clips[static_cast<size_t>(eng::random().range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void Sound_Manager::on_start() {
    BG_Play();
    for (eng::AudioSource* s :
         {BG_Sound, Playarea_BG, Chield_BG_Sound, LVL_ObjectiveDialog_Music, WindSound, BirdSound,
          BT_Sound, BT_Sound_2, BT_Buy_Sound, Coin_Collect})
        if (s) s->ignore_listener_volume = true;
}

// Changes volumes without calling play(), so the menu source must already be running to be heard.
// A stored volume of 0.8 gives it 0.4.
void Sound_Manager::BG_Play() {
    set_volume(BG_Sound, music_volume() * 0.5f);
    for (eng::AudioSource* s :
         {Playarea_BG, Chield_BG_Sound, LVL_ObjectiveDialog_Music, WindSound, BirdSound})
        set_volume(s, 0);
}

// Leaves the four play-area sources as they are, which lets PlayareaBG_Sound end with this call
// without muting what it has just started.
void Sound_Manager::BG_Stop() {
    set_volume(BG_Sound, 0);
    set_volume(LVL_ObjectiveDialog_Music, 0);
}

void Sound_Manager::PlayareaBG_Sound() {
    if (eng::prefs().get_int(keys::MUSIC) == 0) {
        float m = music_volume();
        if (Playarea_BG) {
            // The clip is set before play() so that the new track is the one started; an empty
            // list keeps the source's present clip.
            if (eng::ClipRef c = draw(Playarea_Clip, "Playarea_Clip")) Playarea_BG->clip = c;
            play_at(Playarea_BG, m * 0.2f);
        }
        play_at(Chield_BG_Sound, m * 0.2f);
        play_at(WindSound, m * 0.1f);
        play_at(BirdSound, m * 0.1f);
    }
    BG_Stop();
}

void Sound_Manager::Objective_Dialog_Music_Play() {
    play_at(LVL_ObjectiveDialog_Music, music_volume() * 0.5f);
    // The muted sources are not stopped; PlayareaBG_Sound gives them their volumes back and calls
    // play() on them again.
    for (eng::AudioSource* s : {Playarea_BG, Chield_BG_Sound, WindSound, BirdSound})
        set_volume(s, 0);
}

void Sound_Manager::BT_CLICK_Sound() {
    if (effects_on()) play(BT_Sound);
}

void Sound_Manager::Alert_Open_Sound() {
    if (effects_on()) play(BT_Sound_2);
}

void Sound_Manager::BT_BUY_CLICK_Sound() {
    if (effects_on()) play(BT_Buy_Sound);
}

void Sound_Manager::LVL_Complete_Sound() {
    if (effects_on()) play(LVL_Complete);
}

void Sound_Manager::GameOver_Sound() {
    if (effects_on()) play(GAME_OVER);
}

void Sound_Manager::KaipoChe_Sound() {
    // A missing source returns before the draw, so no random number is spent on it.
    if (!effects_on() || !Kaipo_Che) return;
    if (eng::ClipRef c = draw(Kaipo_Che_Clip, "Kaipo_Che_Clip")) Kaipo_Che->clip = c;
    Kaipo_Che->play();
}

void Sound_Manager::Bhaibhai_Sound() {
    if (effects_on()) play(Bhaibhai);
}

void Sound_Manager::CoinCollect_Sound() {
    if (effects_on()) play(Coin_Collect);
}
