#include "home/IND_PAK_UI.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

void IND_PAK_UI::Validate_Components() {
    const bool has_image = object().get<eng::Image>() != nullptr;
    M_RawImage = has_image && !All_Img.empty();
    M_Image = has_image && !All_Sprite.empty();
    M_TEXT = object().get<eng::Text>() != nullptr;
}

void IND_PAK_UI::Apply_Country_Look() {
    const int c = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    // Every country but 1 is the second one, so an unset or odd value still looks right.
    const size_t k = c == 1 ? 0 : 1;
    eng::Image* img = object().get<eng::Image>();
    if (M_RawImage && !All_Img.empty()) {
        // A set with one texture serves both countries rather than showing nothing.
        if (img) img->texture = All_Img[std::min(k, All_Img.size() - 1)];
        return;
    }
    if (M_Image && !All_Sprite.empty()) {
        if (img) img->texture = All_Sprite[std::min(k, All_Sprite.size() - 1)];
        // The touch controls draw their stick from plain images with no state looks,
        // so a themed stick needs nothing beyond its own image.
        return;
    }
    if (M_TEXT) {
        if (eng::Text* t = object().get<eng::Text>())
            t->color = c == 1 ? Color_For_IND : Color_For_PAK;
    }
}

void IND_PAK_UI::on_enabled() {
    Apply_Country_Look();
}
