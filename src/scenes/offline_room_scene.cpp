#include "scenes/offline_room_scene.h"

#include <string>

#include "flight/Kite_Spawner.h"
#include "platform/core/scene.h"
#include "play/Offline_Room_Manager.h"
#include "scenes/art/city_art.h"
#include "scenes/offline_room_parts.h"
#include "scenes/play_area_scene.h"
#include "scenes/play_build.h"

namespace {

// The room's sides: the two nearest flyers' roofs, one to the right, one to the left. Each
// carries the spawner of the first computer kite, switched on when the room picks its side.
void build_sides(eng::Scene& s, Offline_Room_Manager& room) {
    const auto& roofs = art::flyer_roofs();
    for (size_t i = 0; i < 2 && i < roofs.size(); ++i) {
        eng::Object& side = s.create("AI_POS_" + std::to_string(i));
        side.set_position(roofs[i].top);
        side.add<Kite_Spawner>().Kite_Prefeb = kRoomAIKiteTemplate;
        side.set_active(false);
        room.AI_POS.push_back(&side);
    }
}

}  // namespace

void build_offline_room(eng::Scene& s) {
    PlayBuild b{s};
    b.ai_room = true;
    build_play_scene(b);
    auto& room = s.create("Offline_Room_Manager").add<Offline_Room_Manager>();
    build_sides(s, room);
    build_room_score_lines(b, room);
    build_room_hint_arrows(b, room);
    build_room_score_board(b, room);
}
