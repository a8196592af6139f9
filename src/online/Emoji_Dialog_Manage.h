// The in-match emoji picker: a button opens and closes the panel, and each emoji button
// sends its number. In the AI room the room controller shows it on this device; in an online
// match it goes to the match controller.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
}

class Emoji_Dialog_Manage : public eng::Behaviour {
  public:
    // The picker panel.
    eng::Object* Emoji_Dialog_Obj = nullptr;

    // Opens the picker, or closes it when it is open.
    void BT_Chat();
    // One button per emoji: sends emoji `val`, then closes the picker.
    void Selected_Emoji_Send(int val);

  private:
    // An online match's emoji; nothing happens while no match controller runs.
    void send_to_match(int val);
};
