/*
 * Builds the lobby's three full-screen dialogs on one canvas: the match room, the room browser and
 * the private-room panel. The link with LobbyManager runs both ways: panels, labels and inputs are
 * stored in its fields, and the buttons call its methods. The dialogs start hidden, and nothing
 * here opens them; that is left to the manager. The handlers hold the manager and the home screen
 * by reference, so both must outlive these objects. The dropdowns copy their options from the
 * manager's select lists, which therefore must be filled before the build.
 */
#include "scenes/lobby_room_panels.h"

#include <string>
#include <vector>

#include "home/HomeScreen.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/art/home_art.h"
#include "scenes/art/lobby_art.h"
#include "scenes/art/settings_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/home_build.h"
#include "scenes/home_profile_parts.h"
#include "scenes/lobby_entries.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// Marks private play in two places: the badge in the match room and the button that creates a
// coded room.
const eng::Color kPrivate{0.45f, 0.25f, 0.7f, 1};
const eng::Color kCaption{1.0f, 0.86f, 0.5f, 1};

// A click sound, then `fn`.
std::function<void()> clicked(HomeScreen& home, std::function<void()> fn) {
    // The home screen is held by reference and `fn` is moved into the closure, so the handler owns
    // its action but not the screen. `fn` must not be empty, because calling an empty
    // std::function throws.
    return [&home, fn = std::move(fn)] {
        // The sound comes first, so it is requested even when the action closes the panel the
        // button stands on.
        home.BT_ButtonSound();
        fn();
    };
}

// A round close button in a window's top-right corner.
eng::Button& close_button(eng::Scene& s, eng::Object& body, const std::string& name,
                          std::function<void()> on_click) {
    eng::Image& icon = icon_button(s, body, name, name + "_Icon", art::close_icon(), {1, 1},
                                   {-70, -64}, 88, kRed, std::move(on_click));
    // icon_button returns the picture, not the button. The Button sits on the picture's direct
    // parent, hence the step up; putting another object between them would break this.
    return *icon.object().parent()->get<eng::Button>();
}

// A dropdown: a face with the chosen option and a caret, and the option list under it.
eng::Dropdown& dropdown(eng::Scene& s, eng::Object& parent, const std::string& name,
                        const std::string& caption, const std::vector<std::string>& options,
                        eng::Vec2 pos) {
    const eng::Vec2 size{360, 96};
    // The caption's centre is 86 above the face's. Half the face is 48 and half the caption 22,
    // which leaves 16 units of air between them.
    text(s, parent, name + "_Caption", caption, kCentre, pos + eng::Vec2{0, 86}, {360, 44}, 30,
         kCaption);
    // The face is made without a caption or a handler: the value gets a label of its own, and the
    // click needs the Dropdown, which is added to this same object on the next line.
    eng::Button& face = button(s, parent, name, "", kCentre, pos, size, kSlate, nullptr, 40);
    auto& dd = face.object().add<eng::Dropdown>();
    dd.options = options;
    // With no options the value stays blank instead of reading a first element that does not
    // exist. The label sits 20 left of the centre to leave room for the caret.
    dd.caption = &text(s, face.object(), name + "_Value", options.empty() ? "" : options[0],
                       kCentre, {-20, 0}, {280, 80}, 42);
    // The arrow picture points up, as the room list's up button shows it, so half a turn makes it
    // a caret pointing down.
    picture(s, face.object(), name + "_Caret", art::arrow_texture(), {1, 0.5f}, {-40, 0}, {34, 34})
        .object()
        .set_local_euler({0, 0, 180});
    // The reference stays good for as long as the button can be clicked, since the Dropdown lives
    // on the button's own object.
    face.add_on_click([&dd] { dd.toggle(); });
    // The list opens downward, over what lies under the face.
    const float row = 80;
    // The offset makes the list's top edge meet the face's bottom edge. With three options the
    // list is 3 * 80 + 16 = 256 high and its centre lies 48 + 120 + 8 = 176 below the face's
    // centre, so its top is 176 - 128 = 48 below, exactly half the face.
    eng::Object& list = panel(s, parent, name + "_List", kCentre,
                              pos + eng::Vec2{0, -size.y / 2 - row * options.size() / 2 - 8},
                              {size.x, row * options.size() + 16}, kWindowHeader, 22, true);
    // Options hang from the list's top edge: the first is centred 48 below it, the second 128, and
    // so on. Each button is 72 high in a step of 80, which leaves 8 between neighbours.
    for (size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        button(
            s, list, name + "_Option_" + std::to_string(i + 1), options[i], {0.5f, 1},
            {0, -8 - row / 2 - row * static_cast<float>(i)}, {size.x - 24, row - 8}, kTeal,
            [&dd, index] {
                // `index` is captured by value, because the loop variable is gone by the time of a
                // click. It is the option's position in `options`, not the number written on it.
                dd.set_value(index);
                dd.close();
            },
            36);
    }
    // The list is a sibling of the face, not its child, so the caller can move it to the end of
    // the drawing order, as the room browser does once its create button exists.
    list.set_active(false);
    dd.list = &list;
    return dd;
}

// Keeps the order and length of `values`, so option i of a dropdown still stands for values[i].
// The unit brings its own leading space: 2 with " min" becomes "2 min".
std::vector<std::string> labelled(const std::vector<int>& values, const std::string& unit) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v) + unit);
    return out;
}

// A lobby panel: closed at first, over the whole screen, dimming what is behind it.
eng::Object& panel_root(eng::Scene& s, eng::Object& can, const std::string& name) {
    eng::Object& root = eng::ui::spanning(s, can, name);
    root.set_active(false);
    // The veil is the root's first child, so what a panel adds afterwards is drawn over it.
    veil(s, root, 0.78f);
    return root;
}

// ---- the inside-room panel ----

void build_inside_room(HomeBuild& b, LobbyManager& lobby, eng::Object& can) {
    // Several parts share a place here and start hidden: the private badge lies over the room
    // name, and the start message over the room code. The manager picks which of them to show, so
    // a new part in these spots needs the same care.
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& root = panel_root(s, can, "playerList");
    lobby.playerList = &root;
    // Clear of the banner at the bottom of the screen.
    eng::Object& body =
        window(s, root, "playerList_Window", "MATCH ROOM", kCentre, {0, 40}, {1500, 860}, kGold);
    eng::Text& room_name =
        text(s, body, "Room_Name_TXT", "", {0.5f, 1}, {0, -150}, {900, 50}, 32, kLabel);
    // A room's name is typed by a player, so it is shown as plain characters and not read as tags.
    room_name.rich_text = false;
    lobby.Room_Name_TXT = &room_name;

    // A private room wears its own colour and says so.
    eng::Object& priv =
        panel(s, body, "Private_Room_BG", {0.5f, 1}, {0, -150}, {400, 56}, kPrivate, 28);
    text(s, priv, "Private_Room_Label", "PRIVATE ROOM", kCentre, {0, 0}, {380, 50}, 32);
    // The badge has the room name's anchor and offset and is made later, so it covers the name
    // when shown.
    priv.set_active(false);
    lobby.Private_Room_BG = &priv;

    // An empty container for the player cards. It is created before the VS label and the waiting
    // figure, so those two are drawn above whatever is placed in it.
    eng::Object& cards = eng::ui::spanning(s, body, "InsideRoomPanel");
    lobby.InsideRoomPanel = &cards;
    // A template name, not an object: it must be one that register_lobby_templates has registered.
    lobby.PlayerListEntryPrefab = kPlayerListEntryTemplate;
    text(s, body, "Room_VS", "VS", kCentre, {0, LobbyManager::Card_Y}, {200, 120}, 96, kGold);

    // Where the opponent's card will stand: an empty figure and the wait.
    eng::Object& wait =
        eng::ui::placed(s, body, "Wait_Join_Demo_Player", kCentre,
                        {LobbyManager::Card_X, LobbyManager::Card_Y}, {kCardWidth, kCardHeight});
    // Has the size of a real player card, so the layout does not jump when the opponent's card
    // takes its place.
    panel(s, wait, "Wait_Join_Demo_Player_BG", kCentre, {0, 0}, {kCardWidth, kCardHeight},
          {1, 1, 1, 0.06f}, 36);
    picture(s, wait, "Wait_Join_Demo_Player_Figure", art::searching_figure(), kCentre, {0, 70},
            {250, 250});
    text(s, wait, "Wait_Join_Demo_Player_TXT", "SEARCHING FOR\nA PLAYER...", kCentre, {0, -110},
         {380, 100}, 34, kLabel)
        .wrap = true;
    lobby.joinTimeShow =
        &text(s, wait, "joinTimeShow", "", kCentre, {0, -195}, {380, 60}, 44, kGold);
    wait.set_active(false);
    lobby.Wait_Join_Demo_Player = &wait;

    eng::Object& start_txt =
        panel(s, body, "Gamestart_TXT_Obj", {0.5f, 0}, {0, 80}, {1100, 100}, kInset, 40);
    lobby.gameStartTxt = &text(s, start_txt, "gameStartTxt", "", kCentre, {0, 0}, {1080, 90}, 40);
    start_txt.set_active(false);
    lobby.Gamestart_TXT_Obj = &start_txt;

    // This box reaches from 25 to 155 above the window's bottom and the start message from 30 to
    // 130, both centred, so only one of them can be read at a time.
    eng::Object& code = panel(s, body, "RoomCode_Obj", {0.5f, 0}, {0, 90}, {900, 130}, kInset, 40);
    text(s, code, "RoomCode_Caption", "ROOM CODE", {0, 0.5f}, {150, 18}, {260, 50}, 34, kCaption);
    text(s, code, "RoomCode_Hint", "Share it with a friend", {0, 0.5f}, {150, -30}, {300, 40}, 24,
         kLabel);
    lobby.RoomCode_TXT =
        &text(s, code, "RoomCode_TXT", "", {1, 0.5f}, {-230, 0}, {400, 120}, 96, kGold);
    code.set_active(false);
    lobby.RoomCode_Obj = &code;

    lobby.StartGameButton =
        &button(s, body, "StartGameButton", "START", {1, 0}, {-170, 90}, {260, 100}, kGreen,
                clicked(home, [&lobby] { lobby.OnStartGameButtonClicked(); }), 44);
    // Hidden from the start; the manager reveals it through the Button kept in StartGameButton.
    lobby.StartGameButton->object().set_active(false);

    eng::Object& friends = s.create("FB_Friend_BT_Obj", &body);
    eng::ui::place(friends, {0, 0}, {190, 90}, {300, 90});
    eng::Button& friends_bt = button(s, friends, "FB_Friend_BT", "INVITE FRIENDS", kCentre, {0, 0},
                                     {300, 90}, kSlate, nullptr, 30);
    friends_bt.set_interactable(false);
    friends.set_active(false);
    lobby.FB_Friend_BT_Obj = &friends;

    // Leaving goes through the manager instead of just hiding the panel, because the room itself
    // has to be left too.
    eng::Image& back_icon = icon_button(
        s, body, "backBtStart", "backBtStart_Icon", home_art::icon_back(), {0, 1}, {70, -64}, 96,
        kRed, clicked(home, [&lobby] { lobby.OnLeaveGameButtonClicked(); }));
    // As in close_button, the Button is on the parent of the returned icon.
    lobby.backBtStart = back_icon.object().parent()->get<eng::Button>();
    b.back_buttons.push_back({&root, lobby.backBtStart});
}

// ---- the room browser ----

void build_room_browser(HomeBuild& b, LobbyManager& lobby, eng::Object& can) {
    // Two pages, Create_Room_Can and Join_Room_Can, lie over each other in one window. The tabs
    // only tell the manager which was chosen; it switches the pages and their highlight bars.
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& root = panel_root(s, can, "createJoin");
    lobby.createJoin = &root;
    eng::Object& body =
        window(s, root, "createJoin_Window", "ROOMS", kCentre, {0, 40}, {1560, 860}, kGold);
    eng::Button& close = close_button(s, body, "createJoin_Close",
                                      clicked(home, [&lobby] { lobby.Close_Room_Browser(); }));
    b.back_buttons.push_back({&root, &close});

    // The two tabs; each tab button carries its highlight bar.
    auto tab = [&](const std::string& name, const std::string& caption, float x,
                   std::function<void()> fn) -> eng::Object* {
        // `fn` is moved on into the click handler, so it is used once per tab. The lambda returns
        // the bar and not the button, since the bar is what the manager needs to mark the chosen
        // tab.
        eng::Button& bt = button(s, body, name, caption, {0.5f, 1}, {x, -190}, {420, 96}, kTeal,
                                 clicked(home, std::move(fn)), 38);
        eng::Object& bar =
            panel(s, bt.object(), name + "_Selected", {0.5f, 0}, {0, -12}, {360, 12}, kGold, 6);
        return &bar;
    };
    // Index 0 is the create tab and index 1 the join tab. A braced list is evaluated from left to
    // right, so the buttons are created in that order as well.
    lobby.Create_Join_selected = {
        tab("BT_Create_Room", "CREATE ROOM", -230, [&lobby] { lobby.BT_Create_Room(); }),
        tab("BT_Join_Room", "JOIN ROOM", 230, [&lobby] { lobby.BT_Join_Room(); })};

    // Create: a name and the three settings.
    eng::Object& create = eng::ui::spanning(s, body, "Create_Room_Can");
    lobby.Create_Room_Can = &create;
    text(s, create, "RoomName_Caption", "ROOM NAME", kCentre, {0, 150}, {600, 44}, 32, kCaption);
    lobby.RoomNameInputField = &profile_parts::name_input(s, create, "RoomNameInputField", {0, 80},
                                                          {760, 100}, "TYPE A ROOM NAME");
    // The three faces stand at -420, 0 and 420; at 360 wide they leave 60 between them. The
    // options are copied now, so a later change to a select list would not show in its dropdown.
    lobby.playerSelect = &dropdown(s, create, "playerSelect", "PLAYERS",
                                   labelled(lobby.selectPlayerList, ""), {-420, -110});
    lobby.TimeDrop = &dropdown(s, create, "TimeDrop", "MINUTES",
                               labelled(lobby.selectTimeList, " min"), {0, -110});
    lobby.pingDrop = &dropdown(s, create, "pingDrop", "PING", labelled(lobby.selectPingList, " Ms"),
                               {420, -110});
    // The index passed in is ignored: the manager receives the whole dropdown and can read the
    // choice from it. The listeners are added after the dropdowns are built, so setting them up
    // triggers none.
    lobby.playerSelect->add_on_value_changed(
        [&lobby](int) { lobby.playerSelectDropDownValue(*lobby.playerSelect); });
    lobby.TimeDrop->add_on_value_changed(
        [&lobby](int) { lobby.TimeSelectDropDownValue(*lobby.TimeDrop); });
    lobby.pingDrop->add_on_value_changed(
        [&lobby](int) { lobby.PingDropDownValue(*lobby.pingDrop); });
    lobby.RoomCreateButton =
        &button(s, create, "RoomCreateButton", "CREATE", {0.5f, 0}, {0, 100}, {440, 110}, kOrange,
                clicked(home, [&lobby] { lobby.OnCreateRoomButtonClicked(); }), 48);
    // The lists' open options are drawn over the create button.
    for (eng::Dropdown* dd : {lobby.playerSelect, lobby.TimeDrop, lobby.pingDrop})
        dd->list->set_parent(&create, false);

    // Join: the rooms of the lobby, then the sample rooms; a page of four at a time.
    eng::Object& join = eng::ui::spanning(s, body, "Join_Room_Can");
    lobby.Join_Room_Can = &join;
    eng::Object& list = eng::ui::placed(s, join, "RoomListContent", {0.5f, 1}, {-40, -250},
                                        {kRoomRowWidth, 4 * kRoomRowHeight}, {0.5f, 1});
    auto& layout = list.add<eng::VerticalLayout>();
    layout.row_height = kRoomRowHeight;
    layout.spacing = 4;
    // The same four as in the list's height above; change both together.
    layout.visible_rows = 4;
    lobby.RoomListContent = &list;
    lobby.RoomListEntryPrefab = kRoomListEntryTemplate;
    // The arrows call the layout directly, without the manager and without the click sound. The
    // captured layout belongs to a list in this same panel, so it lasts as long as they do.
    icon_button(s, join, "RoomList_Up", "RoomList_Up_Icon", art::arrow_texture(), {1, 1},
                {-62, -300}, 80, kSlate, [&layout] { layout.scroll(-1); });
    eng::Image& down =
        icon_button(s, join, "RoomList_Down", "RoomList_Down_Icon", art::arrow_texture(), {1, 1},
                    {-62, -640}, 80, kSlate, [&layout] { layout.scroll(1); });
    // Only the icon is turned, because icon_button returns the picture; the button under it keeps
    // its orientation.
    down.object().set_local_euler({0, 0, 180});
    button(s, join, "BT_JoinRandomRoom", "JOIN RANDOM ROOM", {0.5f, 0}, {0, 80}, {560, 100},
           kOrange, clicked(home, [&lobby] { lobby.OnJoinRandomRoomButtonClicked(); }), 40);
    // The create page is left active, so it is the one shown if the browser is opened before a tab
    // is chosen.
    join.set_active(false);
}

// ---- the private-room panel ----

void build_private_panel(HomeBuild& b, LobbyManager& lobby, eng::Object& can) {
    // The two boxes mirror each other at x -340 and 340; each is 600 wide, which leaves 80 between
    // them. Their texts and buttons are children of the window, not of the boxes, so moving a box
    // means moving its contents as well.
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& root = panel_root(s, can, "Create_Join_WithCode_Can");
    lobby.Create_Join_WithCode_Can = &root;
    eng::Object& body = window(s, root, "Create_Join_WithCode_Window", "PRIVATE ROOM", kCentre,
                               {0, 40}, {1400, 800}, kGold);
    eng::Button& close = close_button(s, body, "Create_Join_WithCode_Close",
                                      clicked(home, [&lobby] { lobby.Close_PrivateRoom_Panel(); }));
    b.back_buttons.push_back({&root, &close});

    // Left: a new room with a code to hand out.
    panel(s, body, "PrivateCreate_Box", kCentre, {-340, 20}, {600, 440}, kInset, 36);
    text(s, body, "PrivateCreate_Title", "NEW ROOM", kCentre, {-340, 180}, {560, 60}, 40, kCaption);
    text(s, body, "PrivateCreate_Hint", "You get a 4-digit code.\nShare it with a friend.", kCentre,
         {-340, 70}, {560, 110}, 30, kLabel)
        .wrap = true;
    button(s, body, "Room_Create_Code", "CREATE", kCentre, {-340, -100}, {420, 110}, kPrivate,
           clicked(home, [&lobby] { lobby.Room_Create_Code_2(); }), 46);

    // Right: a friend's code.
    panel(s, body, "PrivateJoin_Box", kCentre, {340, 20}, {600, 440}, kInset, 36);
    text(s, body, "PrivateJoin_Title", "JOIN WITH A CODE", kCentre, {340, 180}, {560, 60}, 40,
         kCaption);
    lobby.RoomCode_NameInput =
        &profile_parts::name_input(s, body, "RoomCode_NameInput", {340, 60}, {420, 110}, "CODE");
    // Matches the four digits promised in the hint of the other box; a longer code could not be
    // typed in full.
    lobby.RoomCode_NameInput->character_limit = 4;
    lobby.Button_JoinRoom_Obj =
        &button(s, body, "Button_JoinRoom_Obj", "JOIN", kCentre, {340, -100}, {420, 110}, kGreen,
                clicked(home, [&lobby] { lobby.BT_JoinRoom_WithCode(); }), 46);

    button(s, body, "BT_Browse_Rooms", "BROWSE ALL ROOMS", {0.5f, 0}, {0, 90}, {600, 100}, kTeal,
           clicked(home, [&lobby] { lobby.Open_Room_Browser(); }), 38);
}

}  // namespace

// `b.home` is dereferenced by each of the three builders, so it must be set before this call.
void build_room_panels(HomeBuild& b, LobbyManager& lobby) {
    // One canvas holds all three panels, and later siblings are drawn over earlier ones: if two
    // were open together, the private-room panel would cover the browser, and the browser the
    // match room.
    eng::Object& can = canvas(b.scene, "Lobby_Rooms_Can", home_order::kDialog, true);
    build_inside_room(b, lobby, can);
    build_room_browser(b, lobby, can);
    build_private_panel(b, lobby, can);
}
