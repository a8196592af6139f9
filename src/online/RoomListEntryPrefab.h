// One row of the room browser: a real room of the lobby (online) or one of the sample rooms
// that lead into the AI room (offline). A full room's row goes to the end of the list, and
// tapping it, like tapping an offline row, opens the AI room preview instead of joining.
#pragma once

#include <cstdint>
#include <string>

#include "online/lobby_mode.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

class RoomListEntryPrefab : public eng::Behaviour {
  public:
    eng::Text* roomNameText = nullptr;
    eng::Text* PlayersNumber = nullptr;
    eng::Text* TimeText = nullptr;
    eng::Text* maxPing = nullptr;
    eng::Button* joinRoomButton = nullptr;

    std::string roomName;
    Mode mode = Mode::online;
    uint8_t thisCurrentPlayer = 0;
    uint8_t maxCurrentPlayer = 0;

    // Seconds a full room's row spends outside the list before it is put back at its end.
    static constexpr double kSortDelay = 0.001;

    void Initialize(const std::string& name, int currentPlayers, int maxPlayers, int Time,
                    int ping);
    // Joins the room, or opens the AI room preview for an offline or full room.
    void onButtonClick();
    // "OFFLINE_ROOM_JOIN" = 1 and the router opens the AI room.
    void BT_Offline_Room_Join();

    void on_start() override;

  private:
    bool full() const { return thisCurrentPlayer >= maxCurrentPlayer; }
    eng::Task Wait_Sorting_Room_List();
    bool bound_ = false;
    // The list a full room's row goes back to.
    eng::Object* list_ = nullptr;
};
