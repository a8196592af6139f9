// The emoji picker: its button opens and closes it; a chosen emoji goes to the AI room's
// bubble when the room is the AI room, and the picker closes either way.
#include <gtest/gtest.h>

#include "online/Emoji_Dialog_Manage.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "play/Offline_Room_Manager.h"
#include "state/PrefKeys.h"

namespace {

// A room made by hand: the controller with its bubble, the picker, and the panel it opens. The
// picker sits on an object of its own, so hiding the panel does not deactivate the picker.
class EmojiDialogTest : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    Emoji_Dialog_Manage* picker = nullptr;
    Offline_Room_Manager* room = nullptr;
    eng::Object* panel = nullptr;

    void SetUp() override {
        engine.register_scene("Room", [](eng::Scene&) {});
        engine.load_scene_now("Room");
        room = &engine.create("Offline_Room_Manager").add<Offline_Room_Manager>();
        room->Emoji_Obj = &engine.create("Emoji_Obj").add<eng::Image>();
        room->Emoji_Obj->object().set_active(false);
        // Three separate textures, so that the test can tell by identity which one reached the
        // bubble.
        for (int i = 0; i < 3; ++i)
            room->All_Emoji.push_back(eng::Texture::make(i + 1, 1, [](float, float) {
                return eng::Color{1, 1, 1, 1};
            }));
        panel = &engine.create("Emoji_Dialog_Obj");
        panel->set_active(false);
        picker = &engine.create("Emoji_Chat").add<Emoji_Dialog_Manage>();
        picker->Emoji_Dialog_Obj = panel;
        engine.frames(1);
    }
};

}  // namespace

TEST_F(EmojiDialogTest, TheChatButtonOpensAndClosesThePicker) {
    picker->BT_Chat();
    EXPECT_TRUE(panel->active_self());
    picker->BT_Chat();
    EXPECT_FALSE(panel->active_self());
}

TEST_F(EmojiDialogTest, AChosenEmojiGoesToTheAiRoomOnlyThereAndClosesThePicker) {
    struct Case {
        int offline_room_join;
        bool shown;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.offline_room_join);
        store.set_int(keys::OFFLINE_ROOM_JOIN, c.offline_room_join);
        // The bubble is hidden and emptied before each case. Otherwise the second case, which
        // expects nothing, would find what the first one left there.
        room->Emoji_Obj->object().set_active(false);
        room->Emoji_Obj->texture = nullptr;
        // The chat button toggles, and each case ends with the panel closed, so this call opens
        // it. The closing check below then has something to prove.
        picker->BT_Chat();
        picker->Selected_Emoji_Send(2);
        EXPECT_EQ(room->Emoji_Obj->object().active_self(), c.shown);
        EXPECT_EQ(room->Emoji_Obj->texture, c.shown ? room->All_Emoji[2] : nullptr);
        EXPECT_FALSE(panel->active_self());
    }
}

TEST_F(EmojiDialogTest, WithoutARoomControllerTheChoiceOnlyClosesThePicker) {
    store.set_int(keys::OFFLINE_ROOM_JOIN, 1);
    // Loading the scene again takes the fixture's room controller away, which the assertion
    // confirms through the static instance. The fixture's room, picker and panel pointers belong
    // to the replaced scene and must not be used from here on, so the test builds a new picker and
    // panel.
    engine.load_scene_now("Room");
    ASSERT_EQ(Offline_Room_Manager::instance, nullptr);
    eng::Object& p = engine.create("Emoji_Dialog_Obj");
    auto& alone = engine.create("Emoji_Chat").add<Emoji_Dialog_Manage>();
    alone.Emoji_Dialog_Obj = &p;
    alone.Selected_Emoji_Send(1);
    EXPECT_FALSE(p.active_self());
}
