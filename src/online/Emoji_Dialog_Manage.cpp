/*
 * Toggles the emoji panel and routes a picked emoji by the stored OFFLINE_ROOM_JOIN value: 1 means
 * the offline room, anything else the online match.
 */
#include "online/Emoji_Dialog_Manage.h"

#include "online/Player_Spawner.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "play/Offline_Room_Manager.h"
#include "state/PrefKeys.h"

void Emoji_Dialog_Manage::BT_Chat() {
    if (Emoji_Dialog_Obj) Emoji_Dialog_Obj->set_active(!Emoji_Dialog_Obj->active_self());
}

void Emoji_Dialog_Manage::Selected_Emoji_Send(int val) {
    if (eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN) == 1) {
        if (Offline_Room_Manager::instance) Offline_Room_Manager::instance->Chat_Show_Emoji(val);
    } else {
        send_to_match(val);
    }
    // The panel closes even when no controller was there to take the emoji.
    if (Emoji_Dialog_Obj) Emoji_Dialog_Obj->set_active(false);
}

void Emoji_Dialog_Manage::send_to_match(int val) {
    // The online match shows it over the sender's line on both phones.
    if (Player_Spawner::instance) Player_Spawner::instance->WaitFor_SendEmoji(val);
}
