/*
 * Polls the stored player name each frame and sets the sibling Text only when the two strings
 * differ.
 */
#include "scenes/player_name_label.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

void PlayerNameLabel::on_frame() {
    eng::Text* t = object().get<eng::Text>();
    if (!t) return;
    std::string name = eng::prefs().get_string(keys::MAIN_Player_NAME);
    if (name != t->text()) t->set_text(std::move(name));
}
