// One player card inside a room: name, avatar, country colour, ready mark and the last five
// match results. The local player's card drives the ready handshake: as soon as a second
// player is in the room it declares its player ready, and the start countdown follows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/lobby_mode.h"
#include "platform/core/component.h"
#include "platform/net/net_player.h"

namespace eng {
class Button;
class Texture;
class Image;
class Object;
class Text;
}  // namespace eng

class PlayerListCustom : public eng::Behaviour {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    eng::Text* PlayerNameText = nullptr;
    eng::Image* PlayerColorImage = nullptr;
    eng::Button* PlayerReadyButton = nullptr;
    eng::Image* PlayerReadyImage = nullptr;
    // The ready mark.
    eng::Object* readyTxt = nullptr;
    eng::Image* Selected_Avtar_Player = nullptr;
    // The five result pictures, oldest first.
    std::vector<eng::Image*> Last_5_Match;

    // Country colours (index country - 1), ready-button faces by country, the avatars, and the
    // result icons (0 no result, 1 won, 2 lost).
    std::vector<Picture> Ind_PAK_SPR;
    std::vector<Picture> ReadyImage;
    std::vector<Picture> All_Avtar_Image;
    std::vector<Picture> Achieve_Result_Image;

    int ownerId = 0;
    eng::NetPlayer player;
    bool isPlayerReady = false;
    bool isClickReady = false;
    Mode mode = Mode::online;

    // Seconds between two looks at the room (the first after 0.1 s).
    static constexpr double kRoomCheckPeriod = 1.0, kRoomCheckDelay = 0.1;

    // A room member: 1-based avatar and country.
    void Initialize(int playerId, const std::string& playerName, int avtar, int country,
                    const eng::NetPlayer& p, const std::string& fb_id);
    // A card of the AI room preview: 0-based avatar and country; 1 = the local player, 2 = the
    // made-up opponent.
    void Initialize_2(const std::string& playerName, int avtar, int country, int Player_Number);
    void SetPlayerReady(bool ready);
    // A member's avatar, country and results as his properties now say (they may arrive
    // after his card was made).
    void Refresh(const eng::NetPlayer& p);
    // The local card's ready button (pressed by the card itself once a second player is in).
    void playerIsReady();

    void on_start() override;
    void on_frame() override;

  private:
    void checkCurrentPlayerInRoom();
    bool is_local() const;
    void show_avatar(int index);
    void show_country(int index);
    // Icons for five result codes, oldest first.
    void show_results(const std::vector<int>& codes);
    // Five results drawn won or lost at random, for the made-up opponent.
    void show_random_results();
    void publish_ready();
};

// The local history as the "MatchResults" player property publishes it: five digits, oldest
// first.
std::string Published_Match_Results();
