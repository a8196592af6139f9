#include "scenes/lobby_entries.h"

#include "online/FriendEntryScript.h"
#include "online/PlayerListCustom.h"
#include "online/RoomListEntryPrefab.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/lobby_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// Offsets from this anchor count rightward from the middle of the parent's left edge; the row
// columns below are laid out with it.
constexpr eng::Vec2 kLeft{0, 0.5f};
const eng::Color kRow{0.1f, 0.13f, 0.22f, 0.95f};
const eng::Color kCard{0.09f, 0.11f, 0.2f, 0.98f};

// A name someone typed: drawn exactly as written, never read as tags.
eng::Text& typed_name(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size, float font,
                      eng::TextAlign align = eng::TextAlign::MiddleCenter) {
    eng::Text& t = text(s, parent, name, "", anchor, pos, size, font, {1, 1, 1, 1}, align);
    t.rich_text = false;
    return t;
}

// The offset is zero because the list decides the height of a row: the room browser puts these
// under a VerticalLayout whose row_height is the same kRoomRowHeight.
eng::Object& build_room_row(eng::Scene& s, eng::Object* parent) {
    eng::Object& row = s.create("RoomEntry", parent);
    eng::ui::place(row, {0.5f, 1}, {0, 0}, {kRoomRowWidth, kRoomRowHeight});
    auto& entry = row.add<RoomListEntryPrefab>();
    // The background is 10 units shorter than the row, 94 of 104, which leaves a visible gap
    // between stacked rows.
    panel(s, row, "RoomEntry_BG", kCentre, {0, 0}, {kRoomRowWidth, kRoomRowHeight - 10}, kRow, 26);
    picture(s, row, "RoomEntry_Icon", art::disc_texture(), kLeft, {60, 0}, {56, 56}, kOrange);
    entry.roomNameText = &typed_name(s, row, "roomNameText", kLeft, {420, 0}, {600, 70}, 40,
                                     eng::TextAlign::MiddleLeft);
    // Each column is a small caption at +26 over its value at -12, with the same x for both. The
    // last column, centred at 1075 and 160 wide, ends at 1155; the join button covers 1200 to 1370
    // of the 1380, so widening a column soon runs into it.
    text(s, row, "PlayersNumber_Caption", "PLAYERS", kLeft, {760, 26}, {200, 30}, 22, kLabel);
    entry.PlayersNumber = &text(s, row, "PlayersNumber", "", kLeft, {760, -12}, {200, 50}, 36);
    text(s, row, "TimeText_Caption", "TIME", kLeft, {925, 26}, {180, 30}, 22, kLabel);
    entry.TimeText = &text(s, row, "TimeText", "", kLeft, {925, -12}, {180, 50}, 36);
    text(s, row, "maxPing_Caption", "PING", kLeft, {1075, 26}, {160, 30}, 22, kLabel);
    entry.maxPing = &text(s, row, "maxPing", "", kLeft, {1075, -12}, {160, 50}, 36);
    // No handler is passed, since the builder does not know which room the row will show; the
    // entry keeps the button so that one can be attached later.
    entry.joinRoomButton = &button(s, row, "joinRoomButton", "JOIN", {1, 0.5f}, {-95, 0}, {170, 76},
                                   kGreen, nullptr, 36);
    return row;
}

// The card starts left of the panel's centre; the opponent's place is marked in the match room by
// LobbyManager::Card_X and Card_Y.
eng::Object& build_player_card(eng::Scene& s, eng::Object* parent) {
    eng::Object& card = s.create("PlayerCard", parent);
    eng::ui::place(card, kCentre, {-450, 45.4f}, {kCardWidth, kCardHeight});
    auto& c = card.add<PlayerListCustom>();
    // A card arrives with a small pop from its side of the panel.
    auto& anim = card.add<eng::Animation>();
    // Both clips hold the same scale keys: 0.2 at time 0, an overshoot to 1.08 at 0.22, and rest
    // at 1 by 0.34. They are only registered here, not played.
    for (const char* clip : {"player_come_left", "player_come_right"})
        anim.add_clip(clip,
                      eng::AnimationClip{
                          {{0, {0.2f, 0.2f, 1}}, {0.22f, {1.08f, 1.08f, 1}}, {0.34f, {1, 1, 1}}}});
    // Made before the background so that it lies under it. It is 16 larger and 10 lower, so it
    // shows 8 units at each side and 18 below, and nothing at the top.
    panel(s, card, "PlayerCard_Shadow", kCentre, {0, -10}, {kCardWidth + 16, kCardHeight + 16},
          {0, 0, 0, 0.35f}, 40);
    panel(s, card, "PlayerCard_BG", kCentre, {0, 0}, {kCardWidth, kCardHeight}, kCard, 36);
    // The country's flag at the card's head; the ready button takes the country's colour.
    c.Ind_PAK_SPR = {art::india_flag_texture(), art::pakistan_flag_texture()};
    c.ReadyImage = art::country_bands();
    c.PlayerColorImage =
        &picture(s, card, "PlayerColorImage", c.Ind_PAK_SPR[0], {0.5f, 1}, {0, -12}, {120, 80});
    // The flag fills its 120 by 80 box whatever the proportions of its texture.
    c.PlayerColorImage->preserve_aspect = false;
    c.All_Avtar_Image = art::avatar_textures();
    // A disc of 232 behind a face of 216 leaves a gold rim 8 units wide, so the disc must be
    // created first.
    picture(s, card, "Avatar_Ring", art::disc_texture(), kCentre, {0, 70}, {232, 232}, kGold);
    // Element 0 is read without a check: avatar_textures() has to return at least one picture.
    c.Selected_Avtar_Player = &picture(s, card, "Selected_Avtar_Player", c.All_Avtar_Image[0],
                                       kCentre, {0, 70}, {216, 216});
    c.PlayerNameText = &typed_name(s, card, "PlayerNameText", kCentre, {0, -70}, {370, 64}, 40);

    // The ready mark: a tick badge and the word.
    eng::Object& ready = eng::ui::placed(s, card, "readyTxt", {1, 1}, {-80, -36}, {140, 48});
    panel(s, ready, "readyTxt_BG", kCentre, {0, 0}, {140, 48}, {0.12f, 0.45f, 0.2f, 0.95f}, 24);
    picture(s, ready, "readyTxt_Tick", art::ready_badge(), kLeft, {22, 0}, {40, 40});
    text(s, ready, "readyTxt_Label", "READY", kCentre, {16, 0}, {100, 40}, 24);
    c.readyTxt = &ready;

    // The button has the same corner, offset and size as the ready mark above, so one takes the
    // place of the other. Showing both at once would stack them.
    eng::Button& ready_bt = button(s, card, "PlayerReadyButton", "READY?", {1, 1}, {-80, -36},
                                   {140, 48}, kGreen, nullptr, 26);
    c.PlayerReadyButton = &ready_bt;
    // Both wait for the card's owner: shown once he is in a room with somebody.
    ready_bt.object().set_active(false);
    ready.set_active(false);
    // The button's own face, kept apart so that it can be recoloured from ReadyImage without
    // searching for it again.
    c.PlayerReadyImage = ready_bt.object().get<eng::Image>();

    text(s, card, "Last_5_Match_Caption", "LAST 5 MATCHES", kCentre, {0, -140}, {360, 36}, 24,
         kLabel);
    c.Achieve_Result_Image = art::match_result_icons();
    // The centres run -140, -70, 0, 70, 140, so five icons of 58 sit evenly about the card's
    // middle with 12 between them. Last_5_Match is filled from left to right, and each slot starts
    // with result icon 0.
    for (int i = 0; i < 5; ++i)
        c.Last_5_Match.push_back(&picture(s, card, "Last_5_Match_" + std::to_string(i + 1),
                                          c.Achieve_Result_Image[0], kCentre,
                                          {-140.0f + 70.0f * i, -195}, {58, 58}));
    return card;
}

// A friend's row: the face, the name exactly as typed, the online mark and the challenge
// button, which only an online friend's row offers.
eng::Object& build_friend_row(eng::Scene& s, eng::Object* parent) {
    eng::Object& row = s.create("FriendEntry", parent);
    eng::ui::place(row, {0.5f, 1}, {0, 0}, {kFriendRowWidth, kFriendRowHeight});
    auto& entry = row.add<FriendEntryScript>();
    panel(s, row, "FriendEntry_BG", kCentre, {0, 0}, {kFriendRowWidth, kFriendRowHeight - 10}, kRow,
          26);
    eng::Object& avatar = eng::ui::placed(s, row, "Avatar", kLeft, {70, 0}, {92, 92});
    picture(s, avatar, "Avatar_Ring", art::disc_texture(), kCentre, {0, 0}, {100, 100}, kGold);
    picture(s, avatar, "FriendAvatar", art::avatar_texture(1), kCentre, {0, 0}, {92, 92});
    // Neither this label nor the avatar picture is stored in the entry, unlike the status parts
    // below. Code that fills them has to reach them through the object tree, so their names and
    // nesting matter.
    typed_name(s, row, "FriendName", kLeft, {390, 0}, {440, 70}, 40, eng::TextAlign::MiddleLeft);
    // The row starts in its offline state: red disc, the word OFFLINE and a disabled challenge
    // button. These three belong together and should change together.
    entry.statusIndicator =
        &picture(s, row, "StatusIndicator", art::disc_texture(), kLeft, {660, 0}, {30, 30}, kRed);
    entry.statusIndicatorText = &text(s, row, "StatusIndicatorText", "OFFLINE", kLeft, {760, 0},
                                      {170, 50}, 30, {1, 1, 1, 1}, eng::TextAlign::MiddleLeft);
    entry.inviteButton = &button(s, row, "InviteFriendButton", "CHALLENGE", {1, 0.5f}, {-120, 0},
                                 {220, 76}, kGreen, nullptr, 30);
    entry.inviteButton->set_interactable(false);
    return row;
}

}  // namespace

// The names are the link to the lobby: build_room_panels gives LobbyManager the room row and
// player card names as plain strings, so a name missing here leaves it nothing to build from.
void register_lobby_templates(eng::Engine& engine) {
    engine.register_template(kFriendEntryTemplate, build_friend_row);
    engine.register_template(kRoomListEntryTemplate, build_room_row);
    engine.register_template(kPlayerListEntryTemplate, build_player_card);
}
