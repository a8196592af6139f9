// The run's sound manager, on the persistent object "SOUND". The first one created
// survives every scene load; copies in later scenes destroy themselves at creation.
// It also carries whether the current game is an online room, which the kite's
// fall check reads.
//
// Volumes come from the store: music and ambience from "MUSIC_VOLUME" times a share
// per source, taps from the scene's volume (the settings sliders set it), and the
// jingles and cries follow the listener volume ("SOUND_VOLUME"); "SOUND" not 0
// silences every effect, while the music operations leave "MUSIC" to their callers.
// Music is silenced by turning a source's volume to 0, never by stopping it.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace eng {
class AudioSource;
}

class Sound_Manager : public eng::Behaviour {
  public:
    // The kind of game last chosen.
    enum class Status { online = 0, Offline = 1 };

    // The surviving sound manager, or nullptr before the first "SOUND" object exists.
    static Sound_Manager* instance;

    // The manager on the object "SOUND": the surviving instance, or before the first
    // one wakes, the one on a "SOUND" object of the scene; nullptr when there is none.
    // (A later scene's copy is never returned, even before it has destroyed itself.)
    static Sound_Manager* Find();

    // Online room or not; the home screen and the lobby set it.
    Status currentStatus = Status::Offline;

    // --- sources, set in the scene (any may be missing: its sound is skipped) ---
    eng::AudioSource* BG_Sound = nullptr;         // menu music
    eng::AudioSource* Playarea_BG = nullptr;      // play-area music, clip drawn from Playarea_Clip
    eng::AudioSource* Chield_BG_Sound = nullptr;  // play-area ambience
    eng::AudioSource* WindSound = nullptr;        // wind
    eng::AudioSource* BirdSound = nullptr;        // birds
    eng::AudioSource* LVL_ObjectiveDialog_Music = nullptr;  // under the level objective dialog
    eng::AudioSource* BT_Sound = nullptr;                   // button click
    eng::AudioSource* BT_Sound_2 = nullptr;                 // alert opened
    eng::AudioSource* BT_Buy_Sound = nullptr;               // purchase, reward collected
    eng::AudioSource* Coin_Collect = nullptr;               // coins received
    eng::AudioSource* LVL_Complete = nullptr;               // level complete
    eng::AudioSource* GAME_OVER = nullptr;                  // game over
    eng::AudioSource* Kaipo_Che = nullptr;  // the player cut a kite; clip from Kaipo_Che_Clip
    eng::AudioSource* Bhaibhai = nullptr;   // the player's kite was cut
    // The play-area music tracks.
    std::vector<eng::ClipRef> Playarea_Clip;
    // The cut cries.
    std::vector<eng::ClipRef> Kaipo_Che_Clip;

    // --- music (callers check "MUSIC" first) ---
    void BG_Play();
    void BG_Stop();
    void PlayareaBG_Sound();
    void Objective_Dialog_Music_Play();
    // --- effects (each does nothing when "SOUND" is not 0) ---
    void BT_CLICK_Sound();
    void Alert_Open_Sound();
    void BT_BUY_CLICK_Sound();
    void LVL_Complete_Sound();
    void GameOver_Sound();
    void KaipoChe_Sound();
    void Bhaibhai_Sound();
    void CoinCollect_Sound();

    void on_created() override;
    // Menu music on; music, ambience, taps and coins stop following the listener volume.
    void on_start() override;
    void on_destroyed() override;
};
