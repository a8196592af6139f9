// One half of the AI room's end score board: the scene's texts and pictures for one side of
// the match (the player, or the made-up opponent). A plain record; the room controller fills it.
#pragma once

#include <memory>
#include <vector>

namespace eng {
class Image;
class Object;
class ShineEffect;
class Text;
class Texture;
}  // namespace eng

struct GameOverPanel {
    using Picture = std::shared_ptr<const eng::Texture>;

    eng::Text* cutKite = nullptr;     // kites cut
    eng::Text* coinEarned = nullptr;  // 10 coins a cut
    eng::Text* playerName = nullptr;  // the full name
    // The avatar image, and the picture set its avatar component holds (element i = avatar i+1).
    eng::Image* Selected_Avtar_IMG = nullptr;
    std::vector<Picture> Avatar_Pictures;
    // The medal image and its set: element 0 the winner's medal, element 1 the loser's.
    eng::Image* medal = nullptr;
    std::vector<Picture> Medal_Pictures;
    // The light sweeping the winner's medal and flag (optional).
    eng::ShineEffect* Medal_Shine = nullptr;
    eng::ShineEffect* Flag_Shine = nullptr;
    eng::Image* flag = nullptr;         // the country flag
    eng::Text* status = nullptr;        // "Winner", "Loser" or "Tie"
    eng::Object* Winner_Img = nullptr;  // shown on the winner's half
};
