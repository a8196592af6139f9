// A country-themed UI element: a raw image, an image or a text that takes the look
// of the player's country ("IND_PAK_MODE_SELECT") each time it is enabled. The home
// screen switches its themed elements off and on after a country change so that
// they all re-apply. Any country other than 1 shows the second look.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Texture;
}

class IND_PAK_UI : public eng::Behaviour {
  public:
    // The object shows a texture (a raw image).
    bool M_RawImage = false;
    // Element 0 for country 1, element 1 for country 2, element 2 (where present)
    // the highlight the settings tabs show when in front.
    std::vector<std::shared_ptr<const eng::Texture>> All_Img;
    // The object shows a sprite (an image).
    bool M_Image = false;
    // Element 0 for country 1, element 1 for country 2.
    std::vector<std::shared_ptr<const eng::Texture>> All_Sprite;
    // The object carries a text.
    bool M_TEXT = false;
    // Text colour for country 1.
    eng::Color Color_For_IND{1, 1, 1, 1};
    // Text colour for country 2.
    eng::Color Color_For_PAK{1, 1, 1, 1};

    // Sets the three flags from what the object carries (what the scene's author
    // does once when the element is made): an Image counts as the raw image when
    // All_Img is filled and as the sprite image when All_Sprite is.
    void Validate_Components();
    // Applies the country's texture, sprite or text colour.
    void Apply_Country_Look();

    // Re-applies the look on every enable.
    void on_enabled() override;
};
