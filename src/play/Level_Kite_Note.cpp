/*
 * Chooses, once at start, between showing the kite mismatch note and hiding its text object, with
 * an empty string from Note_For meaning nothing to say.
 */
#include "play/Level_Kite_Note.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

std::string Level_Kite_Note::Note_For(int level, int selected) {
    // A stored 0 with level 1 gives no note; with level 3 the note names kites 3 and 1.
    selected = std::max(selected, 1);
    if (level == selected) return "";
    return "This level flies kite " + std::to_string(level) + ", not your kite " +
           std::to_string(selected) + " from the shop";
}

void Level_Kite_Note::on_start() {
    if (!Note_TXT) return;
    auto& p = eng::prefs();
    std::string note;
    if (p.get_int(keys::MODE_SELECT) == 2) {
        // Any stored value but 1, a missing key's 0 included, selects 2.
        const int country = p.get_int(keys::IND_PAK_MODE_SELECT) == 1 ? 1 : 2;
        note = Note_For(p.get_int(keys::LVL_NO), p.get_int(keys::Selected_Kite_MODE(country)));
    }
    Note_TXT->set_text(note);
    Note_TXT->object().set_active(!note.empty());
}
