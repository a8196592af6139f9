#include "scenes/sound_object.h"

#include "platform/core/scene.h"
#include "presentation/Sound_Manager.h"

eng::Object& Build_Sound_Object(eng::Scene& scene) {
    eng::Object& sound = scene.create("SOUND");
    sound.add<Sound_Manager>();
    return sound;
}
