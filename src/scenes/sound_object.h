// The persistent "SOUND" object: the sound manager with its audio sources. Every
// scene that may be the first of a run builds one; the first survives, later copies
// destroy themselves.
#pragma once

namespace eng {
class Scene;
class Object;
}  // namespace eng

eng::Object& build_sound_object(eng::Scene& scene);
