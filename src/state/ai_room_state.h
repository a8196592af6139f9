// What the computer kites and their spawner need of the AI room's controller: where the computer
// kite may stand, the opponent's looks and the hint toward it. The controller
// (`Offline_Room_Manager`) derives from this and publishes itself in `current` while it lives, so
// the kites, which sit below the play scenes, never include it.
#pragma once

#include <array>
#include <vector>

namespace eng {
class Object;
}

class AiRoomState {
  public:
    // The AI room's controller while one lives, else nullptr.
    static inline AiRoomState* current = nullptr;

    // Sides where the computer kite may be placed (the respawn uses the first two).
    std::vector<eng::Object*> AI_POS;
    // Index into AI_POS of the side where the computer kite is now.
    int AI_Spawn_ID = 0;
    // The opponent's kite design (1..15), flyer clothing (0..4) and line colour (1..11).
    int AI_KITE_INDEX = 1;
    int AI_Character_Cloth_INDEX = 1;
    int AI_Dori_INDEX = 1;
    // Arrows toward the computer kite: element 0 for side 0, element 1 for any other.
    std::array<eng::Object*, 2> AI_Hint_Arrow{};

    // Points at the computer kite's side for a few seconds of scaled time.
    virtual void Show_AI_Hint_Arrow() = 0;

  protected:
    ~AiRoomState() = default;
};
