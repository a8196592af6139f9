/*
 * Builds the chat button and a row of emoji buttons, one per face, under a single object that
 * carries the picker logic. A press on the chat button goes to that logic's BT_Chat, and a press
 * on a face passes on its index in `faces`, so the order of that list decides what is sent.
 */
#include "scenes/emoji_chat.h"

#include <string>

#include "online/Emoji_Dialog_Manage.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/Playarea.h"
#include "scenes/art/room_art.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

// Plays the click sound before running `fn`; with no Playarea the sound is dropped but the action
// still runs. The raw pointer is kept, so `play` must outlive the button.
std::function<void()> clicked(Playarea* play, std::function<void()> fn) {
    return [play, fn = std::move(fn)] {
        if (play) play->BT_ButtonSound();
        fn();
    };
}

}  // namespace

Emoji_Dialog_Manage& build_emoji_chat(
    PlayBuild& b, const std::vector<std::shared_ptr<const eng::Texture>>& faces) {
    eng::Scene& s = b.scene;
    const int count = static_cast<int>(faces.size());
    // The chat button under the speed read-out, and its picker to its right.
    // On the flight HUD, so the chat goes with it when the game ends.
    eng::Object& chat = eng::ui::spanning(s, *b.hud, "Emoji_Chat");
    auto& picker_logic = chat.add<Emoji_Dialog_Manage>();
    icon_button(s, chat, "BT_Chat", "BT_Chat_Icon", art::chat_bubble_texture(), {0, 1},
                {90, kEmojiChatY}, 100, kTeal.with_alpha(0.92f),
                clicked(b.play, [&picker_logic] { picker_logic.BT_Chat(); }));
    // Each face adds a whole cell to the width and half a cell to x, so a panel placed by its
    // centre keeps its left edge at 165: four faces give x 388, width 446.
    const float cell = 104;
    eng::Object& picker =
        panel(s, chat, "Emoji_Dialog_Obj", {0, 1}, {160 + cell * count / 2 + 20, kEmojiChatY},
              {cell * count + 30, cell + 24}, kWindow, 30, true);
    for (int i = 0; i < count; ++i) {
        eng::Button& bt = eng::ui::button(
            s, picker, "Emoji_" + std::to_string(i), {0, 0.5f},
            {15 + cell * (static_cast<float>(i) + 0.5f), 0}, {cell - 8, cell - 8}, {1, 1, 1, 0.06f},
            20, clicked(b.play, [&picker_logic, i] { picker_logic.Selected_Emoji_Send(i); }));
        picture(s, bt.object(), "Emoji_" + std::to_string(i) + "_Face",
                faces[static_cast<size_t>(i)], {0.5f, 0.5f}, {0, 0}, {cell - 20, cell - 20});
    }
    // Hidden only after its buttons are built; the logic sits on the chat object and stays active.
    picker.set_active(false);
    picker_logic.Emoji_Dialog_Obj = &picker;
    return picker_logic;
}
