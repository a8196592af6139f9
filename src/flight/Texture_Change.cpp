#include "flight/Texture_Change.h"

#include <algorithm>
#include <string>

#include "flight/RandomTail_Display.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/network_view.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "state/PrefKeys.h"
#include "state/ai_room_state.h"

namespace {

constexpr double kReelRepeatSeconds = 0.5;

// A stored index counts from 1; a stored 0 counts as 1.
int stored_index(const char* key_base, int mode) {
    const int level_mode = eng::prefs().get_int(keys::MODE_SELECT) == 2;
    int i = level_mode ? eng::prefs().get_int(keys::LVL_NO)
                       : eng::prefs().get_int(std::string(key_base) + std::to_string(mode));
    return std::max(1, i);
}

// This is the copy of another player's kite in an online room.
bool copy_of_other_kite(eng::Object& o) {
    if (eng::prefs().get_int(keys::ONLINE_MODE) != 1) return false;
    const eng::NetworkView* v = o.root().get<eng::NetworkView>();
    return v && v->view_id != 0 && !v->is_mine();
}

bool in_ai_room() {
    return eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN) == 1;
}

}  // namespace

std::vector<eng::MeshRenderer*> Texture_Change::renderers() const {
    std::vector<eng::MeshRenderer*> out;
    for (auto& c : object().components())
        if (auto* r = dynamic_cast<eng::MeshRenderer*>(c.get())) out.push_back(r);
    return out;
}

void Texture_Change::wear(const std::vector<Surface_Look>& list, int index) {
    if (list.empty()) return;
    // An index past the list (a damaged store) wears the last look rather than nothing.
    index = std::clamp(index, 1, static_cast<int>(list.size()));
    auto rs = renderers();
    mats.clear();
    for (auto* r : rs) mats.push_back({r->mesh, r->material});
    if (POS < 0 || POS >= static_cast<int>(mats.size())) return;
    const Surface_Look& look = list[index - 1];
    if (look.mesh) mats[POS].mesh = look.mesh;
    mats[POS].material = look.material;
    // The whole list goes back, as a renderer's material list does.
    for (size_t i = 0; i < rs.size(); ++i) {
        rs[i]->mesh = mats[i].mesh;
        rs[i]->material = mats[i].material;
    }
    applied_ = index;
}

void Texture_Change::show_kite_10(bool on) {
    if (India_Kite_10_Anim) India_Kite_10_Anim->set_active(on);
}

void Texture_Change::on_start() {
    const int mode = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    AiRoomState* room = in_ai_room() ? AiRoomState::current : nullptr;
    const int count = static_cast<int>(New_Matirial.size());

    if (Player_Kite && copy_of_other_kite(object())) {
        // Another player's kite in an online room wears what his own client tells it.
    } else if (Player_Kite) {
        const int index = stored_index(keys::Selected_Kite_MODE_, mode);
        if (mode == 1) {
            wear(New_Matirial, index);
            // The extra part belongs to kite 10 of the first set only.
            show_kite_10(applied_ == 10);
        } else {
            wear(New_Matirial_Mode2, index);
            show_kite_10(false);
        }
    } else if (AI_Kite) {
        int index = eng::random().range(1, count + 1);
        if (room && !Extra_Random) index = room->AI_KITE_INDEX;
        if (AI_Trail_Script) AI_Trail_Script->tailManager(0, 0, 0);
        // A computer kite wears the other country's set.
        if (mode == 1) {
            wear(New_Matirial_Mode2, index);
            show_kite_10(false);
        } else {
            wear(New_Matirial, index);
        }
    } else if (AI_Character) {
        int index = eng::random().range(1, count + 1);
        if (room) index = room->AI_Character_Cloth_INDEX;
        wear(New_Matirial, index);
    } else if (Reel) {
        const int index = stored_index(keys::Selected_Reel_MODE_, mode);
        wear(New_Matirial, index);
        eng::start_sequence(*this, Wait_Reel_Again(index));
    }
}

eng::Task Texture_Change::Wait_Reel_Again(int index) {
    co_await eng::wait(kReelRepeatSeconds);
    wear(New_Matirial, index);
}

void Texture_Change::Wear_Kite(int index, int mode) {
    if (mode == 1) {
        wear(New_Matirial, index);
        show_kite_10(index == 10);
    } else {
        wear(New_Matirial_Mode2, index);
        show_kite_10(false);
    }
}
