// A name tag over a player: the nickname of the owner of the network view on its object, and
// an icon, drawn on screen over a target point while that point is in front of the camera,
// and moved off the HUD's controls rather than drawn over them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace eng {
class Camera;
class Object;
class RectTransform;
class Text;
}  // namespace eng

class bl_DrawName : public eng::Behaviour {
  public:
    // The icon, drawn in a 100 x 100 box at the tag's corner (optional).
    eng::Object* m_HideTexture = nullptr;
    // The text that shows the name in the tag's look, in a 300 x 300 box.
    eng::Text* m_Skin = nullptr;
    std::string m_PlayerName;
    // The point the tag follows.
    eng::Object* m_Target = nullptr;
    // The object name last seen: a rename ("getPlayer") asks for the owner's name again.
    std::string lastname;
    // The camera that draws the scene (set in the scene).
    eng::Camera* main = nullptr;
    // The HUD controls the tag never covers (set in the scene; inactive ones are passed by).
    std::vector<eng::Object*> Keep_Clear_Of;

    // The tag's top-left corner on the canvas (origin bottom-left, y up) for a target seen at
    // canvas point (x, y_down) from the top-left; the tag sits just up and left of it.
    static eng::Vec2 Tag_Corner(float x, float y_down);
    // How far to move a tag drawn over `tag` (canvas rect) so that it covers none of
    // `controls` and stays on the canvas: the shortest of the moves straight up, down, left
    // or right that clears them all; none when it covers none, or when no such move exists
    // (then it stays, drawn over them).
    static eng::Vec2 Clear_Shift(const eng::Rect& tag, const std::vector<eng::Rect>& controls);

    void on_frame() override;
    void on_late_frame() override;
};
