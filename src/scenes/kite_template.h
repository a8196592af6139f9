// The kite templates, built in code. The player's kite: the root carries the flight
// model, its rigid body and collider; the visual child swings and wears the chosen
// design and a tail; the line's end point sits at the bridle. The computer kite: a
// flyer on a roof holding a spool, the line from the spool with its trigger box and
// fight detector, and the kite with its own flight model.
#pragma once

#include <vector>

#include "flight/Surface_Look.h"
#include "scenes/art/kite_art.h"

namespace eng {
class Scene;
class Object;
}  // namespace eng

// Names under which the templates are registered.
inline constexpr const char* kPlayerKiteTemplate = "PlayerKite";
inline constexpr const char* kAIKiteTemplate = "AI_Kite";

// Builds the player's kite under `parent` and returns its root (named "Kite"); it
// shows `design` until its looks are chosen at start.
eng::Object& build_player_kite(eng::Scene& scene, eng::Object* parent,
                               const art::KiteDesign& design);
// Builds a computer kite with its flyer under `parent` and returns the instance's root
// (named "AI_Kite_Root", standing on the roof). `offline_room_ai`: the kite of the AI
// room, whose pulls are tilted.
eng::Object& build_ai_kite(eng::Scene& scene, eng::Object* parent, bool offline_room_ai = false);

// The fifteen sails of country set 1 or 2, as looks a cloth can wear.
const std::vector<Surface_Look>& kite_sail_looks(int set);
// The fifteen spools, as looks a reel can wear; `far`: the light ones for far roofs.
const std::vector<Surface_Look>& spool_looks(bool far = false);
