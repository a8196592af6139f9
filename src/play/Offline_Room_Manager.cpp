#include "play/Offline_Room_Manager.h"

#include "platform/core/object.h"

Offline_Room_Manager* Offline_Room_Manager::instance = nullptr;

void Offline_Room_Manager::on_created() {
    instance = this;
    current = this;
}

void Offline_Room_Manager::on_destroyed() {
    if (instance == this) instance = nullptr;
    if (current == this) current = nullptr;
}

void Offline_Room_Manager::hide_arrows() {
    for (eng::Object* a : AI_Hint_Arrow)
        if (a) a->set_active(false);
}

void Offline_Room_Manager::Show_AI_Hint_Arrow() {
    hide_arrows();
    if (eng::Object* a = AI_Hint_Arrow[AI_Spawn_ID != 0 ? 1 : 0]) a->set_active(true);
    eng::start_sequence(*this, Wait_Hide_Hint());
}

eng::Task Offline_Room_Manager::Wait_Hide_Hint() {
    co_await eng::wait(kHintSeconds);
    hide_arrows();
}
