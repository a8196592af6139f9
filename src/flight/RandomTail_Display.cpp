/*
 * Chooses which tail object is active and where this object sits. on_created draws an index and
 * hands it, with the stored mode and kite number, to tailManager, which hides every tail,
 * activates at most one and then picks a position from one of two tables. Online the tail number
 * is taken as given; otherwise it is drawn again.
 */
#include "flight/RandomTail_Display.h"

#include <string>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

namespace {

// The tail's last choice is stored; nothing reads it back.
constexpr const char* kRandomTailKey = "RandomTail";

int player_kite_number(int mode) {
    return eng::prefs().get_int(std::string(keys::Selected_Kite_MODE_) + std::to_string(mode));
}

}  // namespace

// Only y, and x for kite 6, vary between entries; numbers without an entry share the default at
// -5.8.
eng::Vec3 RandomTail_Display::Tail_Position(int kite, bool table_a) {
    if (table_a) {
        switch (kite) {
            case 3:
                return {0.1f, -4.8f, -0.1f};
            case 4:
                return {0.1f, -5.1f, -0.1f};
            case 5:
                return {0.1f, -5.5f, -0.1f};
            case 6:
                return {0.2f, -5.1f, -0.1f};
            case 10:
                return {0.1f, -5.0f, -0.1f};
            default:
                return {0.1f, -5.8f, -0.1f};
        }
    }
    return kite == 9 ? eng::Vec3{0.1f, -4.9f, -0.1f} : eng::Vec3{0.1f, -5.8f, -0.1f};
}

void RandomTail_Display::hide_all() {
    for (eng::Object* t : All_Tail_Obj)
        if (t) t->set_active(false);
}

int RandomTail_Display::Shown_Tail() const {
    for (size_t i = 0; i < All_Tail_Obj.size(); ++i)
        if (All_Tail_Obj[i] && All_Tail_Obj[i]->active_self()) return static_cast<int>(i);
    return -1;
}

void RandomTail_Display::on_created() {
    hide_all();
    const int n = static_cast<int>(All_Tail_Obj.size());
    randomTail = eng::random().range(0, n);
    const int mode = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    tailManager(randomTail, mode, player_kite_number(mode));
    eng::prefs().set_int(kRandomTailKey, randomTail);
}

void RandomTail_Display::tailManager(int tailNumber, int Mode_Id, int kite) {
    hide_all();
    const int n = static_cast<int>(All_Tail_Obj.size());
    const bool online = eng::prefs().get_int(keys::ONLINE_MODE) == 1;
    const int shown = online ? tailNumber : eng::random().range(0, n);
    // A number outside the list, or an empty slot, leaves every tail hidden.
    if (shown >= 0 && shown < n && All_Tail_Obj[shown]) All_Tail_Obj[shown]->set_active(true);

    const int local_mode = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    int number = 0;
    bool table_a = false;
    int table_mode = 0;
    // A computer kite's Player_Selected_Kite must be set before this runs, since it is read here;
    // for the player's tail it is written instead.
    if (AI_Trail) {
        // A computer kite wears the other set, so its table is this device's own.
        number = Player_Selected_Kite;
        table_mode = local_mode;
        table_a = local_mode == 1;
    } else {
        if (online) {
            number = kite;
            table_mode = Mode_Id;
        } else {
            number = player_kite_number(local_mode);
            table_mode = local_mode;
        }
        if (eng::prefs().get_int(keys::MODE_SELECT) == 2)
            number = eng::prefs().get_int(keys::LVL_NO);
        Player_Selected_Kite = number;
        // The tables swap sides: in mode 1 a computer kite uses table A and the player's tail
        // table B, and in mode 2 the reverse.
        table_a = table_mode == 2;
    }
    if (table_mode == 1 || table_mode == 2)
        object().set_local_position(Tail_Position(number, table_a));
}
