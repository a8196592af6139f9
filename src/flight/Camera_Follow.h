// The flyer of a networked player: draws that player's kite line from the flyer's hand to the
// kite with its collision box (where another kite starts a fight), colours it by the player's
// reel, vibrates the device on request, and on the local player's object hands the line and
// the kite to the player's camera. On another player's object it shows the flyer character
// with his spool and switches off what only the owner may run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
class LineRenderer;
class Text;
}  // namespace eng

class Camera_Follow : public eng::Behaviour {
  public:
    // Side of the line's square collision box, scene units.
    static constexpr float kLineBoxSide = 0.1f;

    eng::Object* LinePoint1 = nullptr;  // the flyer's hand; carries the box and the detector
    eng::Object* LinePoint2 = nullptr;  // at the kite
    eng::Object* LookObj = nullptr;     // this player's kite
    eng::LineRenderer* line = nullptr;  // created when the behaviour is created
    eng::Vec3 startPos, endPos;
    eng::Object* Firki_Obj = nullptr;      // the spool model, hidden on every player object
    eng::Object* Character_Obj = nullptr;  // the flyer character
    eng::Object* AI_Firki_Obj = nullptr;   // the spool in the character's hand
    eng::Text* nameOfPlayer = nullptr;     // the owner's nickname (optional)

    // Colours the line by reel `reel` (the local stored reel on the local player's object).
    void Check_Selected_Item(int reel);
    // Vibrates the device unless vibration is switched off.
    void Mobile_Vibrate();
    // Collapses the line at the kite: untouchable.
    void Delete_Dori();

    // Whether this object is the local player's.
    bool Is_Local() const;

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    // The player's camera lets go of this line and kite (the player left the room).
    void on_destroyed() override;

  private:
    bool kite_down() const;
};
