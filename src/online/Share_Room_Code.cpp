/*
 * Builds the invitation text around a room code and puts it on the clipboard, with a toast for
 * success or failure. The messages are static and filled in on_start, so Share_Text needs that to
 * have run.
 */
#include "online/Share_Room_Code.h"

#include "platform/device/clipboard.h"
#include "platform/device/toast.h"
#include "platform/ui/text.h"
#include "social/RateUS_Share.h"
#include "state/App_Identity.h"

Share_Room_Code* Share_Room_Code::Instance = nullptr;
std::string Share_Room_Code::Message_1;
std::string Share_Room_Code::Message_2;

void Share_Room_Code::on_created() {
    // The first one created keeps the role, and only that one clears the pointer when destroyed.
    if (!Instance) Instance = this;
}

void Share_Room_Code::on_start() {
    Message_1 =
        std::string("Join me in ") + app_identity::Product_Name + ". My PRIVATE ROOM CODE is : ";
    Message_2 = std::string("Download ") + app_identity::Product_Name +
                " from: " + RateUS_Share::App_Page_Address();
}

void Share_Room_Code::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

std::string Share_Room_Code::Share_Text(const std::string& code) {
    return Message_1 + " " + code + "\n\n" + Message_2 + " ";
}

void Share_Room_Code::shareApp_With_RoomCode() {
    // Without a text field the invitation is still copied, with an empty code.
    const std::string code = Room_Code_TXT ? Room_Code_TXT->text() : "";
    if (eng::set_clipboard_text(Share_Text(code)))
        eng::Toast::show(Copied_Toast);
    else
        eng::Toast::show("Could not copy the room code");
}
