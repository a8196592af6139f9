// The networked player of the online room, built in code: the root (the player's network
// view, standing at his launch point), 0 the flyer's eyes with the camera, the line's start
// and the spool, 1 the name tag, 2 the kite (its own network view and pose), 3 the flyer
// character holding a spool, seen by the other player.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

// The name the template is registered and instantiated under.
inline constexpr const char* kOnlinePlayerTemplate = "Online_Player";
// Where the flyer's eyes stand behind the launch point, and how high above his roof.
inline constexpr float kOnlineEyeBack = 8;
inline constexpr float kOnlineEyeHeight = 1.7f;

// Builds one networked player under `parent` and returns its root.
eng::Object& build_online_player(eng::Scene& scene, eng::Object* parent);
