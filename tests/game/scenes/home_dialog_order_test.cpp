// The home screen's dialogs over one another: a dialog opened from the settings
// dims the whole settings dialog, the tabs standing out of its window included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

// The walk starts at `o` itself, so an object counts as under itself, and a null `o`, as from a
// failed find, gives false.
bool under(const eng::Object* o, const eng::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The test parameter is the number of the settings tab brought to the front before the veil is
// checked. The store is declared before the services that point to it and before the engine, so it
// outlives both.
class HomeDialogOrder : public ::testing::TestWithParam<int> {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::UiSystem* ui = nullptr;

    void SetUp() override {
        // The stored values are written before the scene loads, so the scene's own start already
        // finds them.
        First_Run_Defaults(store);
        Second_Defaults(store);
        store.set_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW, 100);
        engine.add_system<eng::Input>();
        ui = &engine.add_system<eng::UiSystem>();
        engine.add_system<eng::PhysicsWorld>();
        register_scenes(engine);
        engine.load_scene_now("HomeScreen");
        engine.frames(1);
    }
    eng::Object* find(const std::string& name) { return engine.active_scene().find_any(name); }
};

TEST_P(HomeDialogOrder, TheCountryChangeVeilCoversTheWholeSettingsDialog) {
    eng::Object* settings = find("Setting_Can");
    eng::Object* lost = find("LostAllData_Can");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(lost, nullptr);
    settings->set_active(true);
    engine.frames(1);
    // The tab in front: the sound page or the profile page, where the countries are.
    eng::Object* tab = find("BT_SET_Setting_ID_SET_" + std::to_string(GetParam()));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(eng::press_button(*tab), "");
    lost->set_active(true);
    engine.frames(1);

    // A later place in this list means drawn on top, so each part of the settings dialog has to
    // come before the veil.
    std::vector<eng::Object*> order = ui->draw_order(engine);
    auto veil = std::find(order.begin(), order.end(), find("LostAllData_Can_Veil"));
    ASSERT_NE(veil, order.end());
    int settings_drawn = 0;
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (!under(*it, settings)) continue;
        ++settings_drawn;
        EXPECT_LT(it, veil) << (*it)->name() << " is drawn over the veil";
    }
    // Without a least number of drawn parts, an empty or closed settings dialog would pass the
    // loop above with nothing compared.
    EXPECT_GT(settings_drawn, 10);
    // The loop skips whatever is not under the settings dialog. A tab moved to another parent
    // would escape the veil check unnoticed, so its place in the tree is checked on its own.
    for (const char* name : {"BT_SET_Setting_ID_SET_1", "BT_SET_Setting_ID_SET_2"})
        EXPECT_TRUE(under(find(name), settings)) << name << " left the settings dialog";
}

// The values become the ending of the tab's object name: 1 presses BT_SET_Setting_ID_SET_1, and 2
// presses BT_SET_Setting_ID_SET_2.
INSTANTIATE_TEST_SUITE_P(FrontTab, HomeDialogOrder, ::testing::Values(1, 2));

}  // namespace
