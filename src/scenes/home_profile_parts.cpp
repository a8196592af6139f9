/*
 * Builds a text entry and a row of clickable portraits out of the basic interface widgets, and
 * hands back the parts its callers need later. The entry is returned as the field itself, already
 * joined to its typed text and its placeholder. The row returns only the hidden markers, since
 * each button already carries its own click action. That action looks up the home screen and the
 * lobby when it runs, so neither has to exist while the row is being built.
 */
#include "scenes/home_profile_parts.h"

#include "home/HomeScreen.h"
#include "home/Selected_Avtar_IMG.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/settings_art.h"
#include "scenes/play_dialogs_ui.h"

namespace profile_parts {

eng::InputField& name_input(eng::Scene& s, eng::Object& parent, const std::string& name,
                            eng::Vec2 pos, eng::Vec2 size, const std::string& placeholder) {
    eng::Object& o =
        eng::ui::panel(s, parent, name, {0.5f, 0.5f}, pos, size, {0.96f, 0.95f, 0.9f, 1}, 22);
    // The field takes the touch that focuses it.
    o.get<eng::Image>()->raycast_target = true;
    // A darker inner edge reads as a slot to type into.
    dialog_ui::panel(s, o, name + "_Edge", {0.5f, 0}, {0, 5}, {size.x - 24, 6},
                     {0.75f, 0.7f, 0.6f, 1}, 3);
    auto& field = o.add<eng::InputField>();
    field.character_limit = kNameLimit;
    // The text is 60 narrower than the box, 30 at each side; a 700 wide field leaves 640 for the
    // name. The placeholder uses the same rectangle, so both start from the same place.
    eng::Text& t = dialog_ui::text(s, o, name + "_Text", "", {0.5f, 0.5f}, {0, 0},
                                   {size.x - 60, size.y}, 48, {0.12f, 0.1f, 0.16f, 1});
    t.shadow = false;
    // What was typed is shown as typed: a tag in it is text, not style.
    t.rich_text = false;
    eng::Text& ph = dialog_ui::text(s, o, name + "_Placeholder", placeholder, {0.5f, 0.5f}, {0, 0},
                                    {size.x - 60, size.y}, 40, {0.45f, 0.42f, 0.4f, 1});
    ph.shadow = false;
    ph.bold = false;
    field.text_component = &t;
    field.placeholder = &ph;
    return field;
}

std::vector<eng::Object*> avatar_row(eng::Scene& s, eng::Object& parent,
                                     const std::string& button_prefix,
                                     const std::string& marker_prefix, eng::Vec2 pos, float size,
                                     float pitch, Selected_Avtar_IMG* portrait) {
    std::vector<eng::Object*> markers;
    // The x of avatar 1, half the row's length left of the centre. With five avatars, a pitch of
    // 140 and a centre of 0, it would be -280 and the last one would stand at 280.
    const float first = pos.x - pitch * (art::kAvatarCount - 1) * 0.5f;
    for (int id = 1; id <= art::kAvatarCount; ++id) {
        auto& button = eng::ui::button(s, parent, button_prefix + std::to_string(id), {0.5f, 0.5f},
                                       {first + pitch * (id - 1), pos.y}, {size, size},
                                       {1, 1, 1, 1}, 0, [id, portrait] {
                                           if (HomeScreen::instance)
                                               HomeScreen::instance->BT_ButtonSound();
                                           // The choice is stored before the portrait is refreshed
                                           // below; the other way round the portrait would be
                                           // refreshed from the previous choice.
                                           if (LobbyManager::Instance)
                                               LobbyManager::Instance->BT_Avtar_Index_SET(id);
                                           // The top bar's portrait follows the choice at once.
                                           if (portrait) portrait->Show_Selected_Avatar();
                                       });
        eng::Object& b = button.object();
        b.get<eng::Image>()->texture = art::avatar_texture(id);
        eng::Object& m = eng::ui::image(s, b, marker_prefix + std::to_string(id), art::glow_ring(),
                                        {0.5f, 0.5f}, {0, 0}, {size * 1.3f, size * 1.3f})
                             .object();
        // The pulse does not start by itself, so whoever shows a marker has to start it as well.
        auto& pulse = m.add<eng::PulseTween>(1.08f, 0.55f);
        pulse.play_on_start = false;
        m.set_active(false);
        markers.push_back(&m);
    }
    return markers;
}

}  // namespace profile_parts
