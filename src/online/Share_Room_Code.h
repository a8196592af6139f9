// Shares the private room's code as text. A desktop has no share sheet: the text goes to
// the clipboard and a toast says so. One per home scene, reached through Instance.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Text;
}

class Share_Room_Code : public eng::Behaviour {
  public:
    static Share_Room_Code* Instance;

    // The code shown in the private room panel.
    eng::Text* Room_Code_TXT = nullptr;
    // "Join me in <product>. My PRIVATE ROOM CODE is : " and "Download <product> from: <page>".
    static std::string Message_1;
    static std::string Message_2;

    static constexpr const char* Copied_Toast = "Room code copied - paste it to a friend!";

    // The text shared for `code`.
    static std::string Share_Text(const std::string& code);
    // The share button of the private room panel.
    void shareApp_With_RoomCode();

    void on_created() override;
    // Prepares the two messages.
    void on_start() override;
    void on_destroyed() override;
};
