/*
 * Derives the visible settings page from the home screen's Setting_Dialog_ID; any value but 2, or
 * no home screen, gives page 1.
 */
#include "scenes/settings_tab_sync.h"

#include "home/HomeScreen.h"
#include "platform/core/object.h"

void SettingsTabSync::show_front_page() {
    const int front = HomeScreen::instance ? HomeScreen::instance->Setting_Dialog_ID : 1;
    if (Page_1) Page_1->set_active(front != 2);
    if (Page_2) Page_2->set_active(front == 2);
}

void SettingsTabSync::on_enabled() {
    if (HomeScreen::instance) HomeScreen::instance->BT_SET_Setting_ID_SET(0);
    show_front_page();
}
