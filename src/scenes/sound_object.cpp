#include "scenes/sound_object.h"

#include <string>

#include "home/Counter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "presentation/Sound_Clips.h"
#include "presentation/Sound_Manager.h"

namespace {

// One source on a child named after the manager's field.
eng::AudioSource* source(eng::Scene& s, eng::Object& sound, const char* name, eng::ClipRef clip,
                         float volume, bool loop, bool play_on_enabled = false) {
    eng::Object& o = s.create(name, &sound);
    auto& src = o.add<eng::AudioSource>();
    src.clip = std::move(clip);
    src.volume = volume;
    src.loop = loop;
    src.play_on_enabled = play_on_enabled;
    return &src;
}

}  // namespace

eng::Object& build_sound_object(eng::Scene& scene) {
    eng::Object& sound = scene.create("SOUND");
    auto& sm = sound.add<Sound_Manager>();
    // Only the menu music starts by itself; the manager's volumes decide what is heard.
    sm.BG_Sound = source(scene, sound, "BG_Sound", Sound_Clips::Menu_Music(), 0.5f, true, true);
    sm.Playarea_BG = source(scene, sound, "Playarea_BG", nullptr, 0, true);
    sm.Chield_BG_Sound =
        source(scene, sound, "Chield_BG_Sound", Sound_Clips::Rooftop_Ambience(), 0, true);
    sm.WindSound = source(scene, sound, "WindSound", Sound_Clips::Wind(), 0, true);
    sm.BirdSound = source(scene, sound, "BirdSound", Sound_Clips::Birds(), 0, true);
    sm.LVL_ObjectiveDialog_Music =
        source(scene, sound, "LVL_ObjectiveDialog_Music", Sound_Clips::Objective_Music(), 0, true);
    // Taps and coins at their scene volume until the settings sliders set them.
    sm.BT_Sound = source(scene, sound, "BT_Sound", Sound_Clips::Click(), 0.5f, false);
    sm.BT_Sound_2 = source(scene, sound, "BT_Sound_2", Sound_Clips::Alert(), 0.5f, false);
    sm.BT_Buy_Sound = source(scene, sound, "BT_Buy_Sound", Sound_Clips::Purchase(), 0.5f, false);
    sm.Coin_Collect = source(scene, sound, "Coin_Collect", Sound_Clips::Coin(), 0.6f, false);
    sm.LVL_Complete =
        source(scene, sound, "LVL_Complete", Sound_Clips::Level_Complete(), 0.8f, false);
    sm.GAME_OVER = source(scene, sound, "GAME_OVER", Sound_Clips::Game_Over(), 0.8f, false);
    sm.Kaipo_Che = source(scene, sound, "Kaipo_Che", nullptr, 0.9f, false);
    sm.Bhaibhai = source(scene, sound, "Bhaibhai", Sound_Clips::Bhaibhai(), 0.9f, false);
    sm.Playarea_Clip = Sound_Clips::Playarea_Tracks();
    sm.Kaipo_Che_Clip = Sound_Clips::Kaipo_Che_Cries();
    // The free-reward cool-downs ride on the same object, so they run in every scene.
    sound.add<Counter>();
    return sound;
}
