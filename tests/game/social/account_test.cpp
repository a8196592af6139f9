// The player's account in the game: the account dialog's checks and sentences, the kept
// login, the picture helpers, and Facebook_Manager against a real kite-social served on a
// loopback port of this process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "social/Facebook_Manager.h"
#include "social/account_dialog.h"
#include "social/profile_picture.h"
#include "social/social_link.h"
#include "social_server/social_config.h"
#include "social_server/social_http_server.h"
#include "social_server/social_service.h"
#include "state/PrefKeys.h"

namespace fs = std::filesystem;

namespace {

// Builds by hand the result of a refused call, so the sentences can be checked without a service.
eng::SocialResult refused(int status, const std::string& code, const std::string& message = "") {
    eng::SocialResult r;
    r.status = status;
    r.error_code = code;
    r.error_message = message;
    return r;
}

}  // namespace

TEST(AccountDialogText, WhatIsWrongWithTheEntryIsSaidBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        const char* password;
        bool create;
        const char* problem;
    };
    // The case table keeps only a pointer to these characters, so the string has to outlive it. At
    // 129 characters it is refused even for a login, where a short password is let through.
    static const std::string too_long(129, 'x');
    const Case cases[] = {
        {"", "long-enough", false, "TYPE YOUR ACCOUNT NAME."},
        {"   ", "long-enough", true, "TYPE YOUR ACCOUNT NAME."},
        {"Asha", "", false, "TYPE YOUR PASSWORD."},
        // A login tries any password (old accounts, other rules); a new account needs 8.
        {"Asha", "short", false, ""},
        {"Asha", "short", true, "A PASSWORD NEEDS AT LEAST 8 CHARACTERS."},
        {"Asha", "12345678", true, ""},
        {"Asha", too_long.c_str(), false, "THAT PASSWORD IS TOO LONG."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        // An empty problem means the entry may be sent. A name made only of spaces counts as no
        // name.
        EXPECT_EQ(AccountDialog::Entry_Problem(c.name, c.password, c.create), c.problem);
    }
}

TEST(AccountDialogText, EveryRefusalReadsAsASentenceForThePlayer) {
    struct Case {
        eng::SocialResult result;
        const char* text;
    };
    // Status 0 stands for no answer at all. The three 429 refusals differ only in their code, so
    // the code picks the sentence. For bad_name the service's own message is shown in capitals
    // with a full stop, and a code without a sentence of its own appears in brackets.
    const Case cases[] = {
        {refused(0, "unreachable"),
         "THE ACCOUNT SERVICE DOES NOT ANSWER. CHECK THE CONNECTION AND TRY AGAIN."},
        {refused(401, "wrong_password"), "WRONG NAME OR PASSWORD."},
        {refused(409, "name_taken"), "THAT NAME IS TAKEN. PICK ANOTHER ONE."},
        {refused(429, "too_many_attempts"), "TOO MANY TRIES. WAIT A LITTLE, THEN TRY AGAIN."},
        {refused(429, "too_many_accounts"), "TOO MANY NEW ACCOUNTS FROM HERE. TRY AGAIN LATER."},
        {refused(429, "rate_limited"), "THE SERVICE IS BUSY. TRY AGAIN SOON."},
        {refused(400, "bad_name", "a name has no control characters"),
         "A NAME HAS NO CONTROL CHARACTERS."},
        {refused(500, "internal"), "SOMETHING WENT WRONG (internal). TRY AGAIN."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.error_code);
        EXPECT_EQ(AccountDialog::Problem_Text(c.result), c.text);
    }
    eng::SocialResult fine;
    fine.status = 200;
    EXPECT_EQ(AccountDialog::Problem_Text(fine), "");
}

TEST(ProfilePicture, ThePathOfAPictureAddressIsAskedOfTheService) {
    struct Case {
        const char* url;
        const char* target;
    };
    // The target starts at the first slash after the host and keeps the query. An address without
    // a path, or text that is no address, gives an empty target.
    const Case cases[] = {
        {"http://127.0.0.1:7778/7/picture?type=square", "/7/picture?type=square"},
        {"http://example.org/12/picture", "/12/picture"},
        {"/3/picture", "/3/picture"},
        {"http://example.org", ""},
        {"not an address", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile_picture::request_target(c.url), c.target) << c.url;
}

TEST(ProfilePicture, TheAvatarArtIsWrittenAsAnRgbaPngOfTheUploadSizeUnderTheServicesCap) {
    auto art = eng::Texture::make(256, 256, [](float u, float) {
        return eng::Color{u, 0.5f, 1 - u, 1};
    });
    const std::string png = profile_picture::encode_png(*art);
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). More than 33 bytes therefore means the fixed offsets read below are all inside
    // the string.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // PNG numbers are stored with the highest byte first, so bytes 0, 0, 1, 0 read as 256. The
    // cast to unsigned char keeps a byte above 127 from turning negative before it is widened.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    // Width stands at offset 16, after the signature (8), the chunk length (4) and its type (4);
    // height follows at 20. The art is 256 on a side, and the file must have the upload side
    // whatever the source's size.
    EXPECT_EQ(be32(16), static_cast<uint32_t>(profile_picture::kUploadSide));
    EXPECT_EQ(be32(20), static_cast<uint32_t>(profile_picture::kUploadSide));
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 6);  // RGBA
    EXPECT_LT(png.size(), social_server::default_social_config().max_picture_bytes);
    // Without a decoder nothing is made of a picture, and bytes that are no PNG are refused.
    EXPECT_EQ(profile_picture::decode_png("GIF89a"), nullptr);
}

namespace {

// A kite-social on a free loopback port, a link to it, and a home scene's account objects.
class AccountTest : public testing::Test {
  protected:
    // Declared before the services and the engine, so that the store is still there when they are
    // destroyed.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    std::unique_ptr<social_server::SocialService> service;
    std::unique_ptr<social_server::SocialHttpServer> http;
    std::unique_ptr<SocialLink> link;
    // Holds the token file. It outlives a single link, so a test can open a second link on the
    // same file as a new start of the game would.
    fs::path folder;
    Facebook_Manager* fb = nullptr;
    AccountDialog* dialog = nullptr;
    eng::Object* selection = nullptr;
    eng::Object* enter_name = nullptr;
    eng::Text* name_label = nullptr;

    void SetUp() override {
        social_server::SocialConfig config = social_server::default_social_config();
        // Port 0 lets the system pick a free port, so the real number has to be asked of
        // `http->port()` after the server is open.
        config.port = 0;
        config.db = ":memory:";
        config.hash_cost = social_server::HashCost::Minimum;
        config.log_level = srv::LogLevel::Error;
        config.threads = 8;
        service = std::make_unique<social_server::SocialService>(config);
        std::string why;
        ASSERT_TRUE(service->open(&why)) << why;
        http = std::make_unique<social_server::SocialHttpServer>(*service);
        ASSERT_TRUE(http->open(&why)) << why;
        // The server answers on its own thread. Without it the blocking call that makes the
        // account below would wait on a server that nobody runs.
        http->start_thread();
        // The process id and the test's name keep runs side by side out of each other's folder,
        // and what an earlier run left under the same name is removed first.
        folder = fs::temp_directory_path() /
                 ("kite-account-test-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(make_account("Asha", "asha-flies-high"));
        // The home scene is registered empty, since `build` adds the objects a test needs. Loading
        // it again stands for a new start of the game.
        engine.register_scene("Home", [](eng::Scene&) {});
        engine.load_scene_now("Home");
    }

    // The shared pointer is cleared before the link it points to is destroyed, and the link goes
    // before its server stops. The server can be null here, because TearDown also runs after a
    // failed assertion in SetUp.
    void TearDown() override {
        set_social_link(nullptr);
        link.reset();
        if (http) http->stop();
        fs::remove_all(folder);
    }

    // Uses a client of its own, so making an account leaves the game's link logged out and writes
    // no token file.
    bool make_account(const std::string& name, const std::string& password) {
        eng::SocialClient api("127.0.0.1", http->port());
        return api.create_account(name, password).ok();
    }

    std::string token_file() const { return (folder / "social_token").string(); }

    // Clears the shared pointer first, because assigning the new link destroys the old one. The
    // token is loaded before the link is shared, so whoever looks at it finds the kept login in
    // place. Call it before `build`, whose frame already runs the manager.
    void open_link() {
        set_social_link(nullptr);
        link = std::make_unique<SocialLink>("127.0.0.1", http->port(), token_file());
        link->load_token();
        set_social_link(link.get());
    }

    // The manager as the home scene has it, with the first-run panels shown or not.
    void build(bool first_run_shown) {
        selection = &engine.create("Login_Selection_Can");
        enter_name = &engine.create("Login_EnterName_Can");
        selection->set_active(first_run_shown);
        enter_name->set_active(first_run_shown);
        eng::Object& can = engine.create("Account_Can");
        // The dialog starts closed, so a test that finds it open knows that `FBLogin` opened it.
        can.set_active(false);
        dialog = &can.add<AccountDialog>();
        dialog->Name_Input = &engine.create("Account_Name_Input", &can).add<eng::InputField>();
        dialog->Password_Input =
            &engine.create("Account_Password_Input", &can).add<eng::InputField>();
        dialog->Account_Error_TXT = &engine.create("Account_Error_TXT", &can).add<eng::Text>();
        dialog->Account_Spinner = &engine.create("Account_Spinner", &can);
        dialog->BT_Account_Login = &engine.create("BT_Account_Login", &can).add<eng::Button>();
        name_label = &engine.create("Player_Name_TXT").add<eng::Text>();
        eng::Object& o = engine.create("Facebook_Manager");
        fb = &o.add<Facebook_Manager>();
        fb->Account_Dialog = dialog;
        fb->Login_Selection_Can = selection;
        fb->Login_EnterName_Can = enter_name;
        fb->playerName = name_label;
        fb->Login_Button = &engine.create("Login_Button");
        fb->Logout_Button = &engine.create("Logout_Button");
        // Four pictures make 1 to 4 the valid avatar ids, with id 1 at index 0.
        for (int i = 0; i < 4; ++i)
            fb->All_Guest_Avtar.push_back(eng::Texture::make(8, 8, [](float, float) {
                return eng::Color{1, 1, 1, 1};
            }));
        // The frame comes after every field is set, so nothing runs in it with a missing
        // reference.
        engine.frames(1);
    }

    // Frames until `done` holds or the link has nothing left on its way and a few frames
    // passed; the result of `done` then.
    template <class F>
    bool settle(F done) {
        // The wait is bounded by the real clock, not by a count of frames, because the replies
        // come from the server's thread. Only `done` holding or ten seconds passing ends the loop.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            engine.frames(1);
            if (done()) return true;
        }
        return done();
    }

    // Waits until the dialog has its answer, which may be a refusal. A failed assertion in here
    // leaves only this helper, so each caller checks `LoggedIn` itself.
    void log_in_through_the_dialog(const std::string& name, const std::string& password) {
        fb->FBLogin();
        ASSERT_TRUE(dialog->object().active_self());
        dialog->Name_Input->type_text(name);
        dialog->Password_Input->type_text(password);
        dialog->BT_Account_Login_Click();
        settle([&] { return !dialog->waiting(); });
    }
};

}  // namespace

// Both first-run panels are open at the start, so the login has to close them and store 100 as the
// marker.
TEST_F(AccountTest, AFirstLoginClosesBothFirstRunPanelsAndMarksTheChoiceMade) {
    open_link();
    build(true);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    EXPECT_FALSE(dialog->object().active_self());
    EXPECT_FALSE(selection->active_self());
    EXPECT_FALSE(enter_name->active_self());
    EXPECT_EQ(store.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 100);
    EXPECT_EQ(store.get_string(keys::LoggedType), "Facebook");
    // The name can arrive after the login itself is done, so the label is waited for before the
    // stored name is read.
    EXPECT_TRUE(settle([&] { return name_label->text() == "Asha"; }));
    EXPECT_EQ(store.get_string(keys::MAIN_Player_NAME), "Asha");
    EXPECT_FALSE(fb->Login_Button->active_self());
    EXPECT_TRUE(fb->Logout_Button->active_self());
}

// With the panels hidden, the marker must keep the 0 of a number that was never written, where the
// first-run login stores 100.
TEST_F(AccountTest, ALaterLoginLeavesTheFirstRunMarkerAlone) {
    open_link();
    build(false);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    EXPECT_EQ(store.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 0);
}

// A refusal must leave all as it was: the dialog open with its sentence, the panel behind it still
// shown, no login type stored and no token file written.
TEST_F(AccountTest, AWrongPasswordIsSaidInTheDialogAndChangesNothing) {
    open_link();
    build(true);
    log_in_through_the_dialog("Asha", "not-her-password");
    EXPECT_FALSE(fb->LoggedIn);
    EXPECT_TRUE(dialog->object().active_self());
    EXPECT_EQ(dialog->Account_Error_TXT->text(), "WRONG NAME OR PASSWORD.");
    EXPECT_TRUE(selection->active_self());
    EXPECT_EQ(store.get_string(keys::LoggedType), "");
    EXPECT_FALSE(fs::exists(token_file()));
}

// The unchanged token shows that the second call started no new login, and the closed dialog that
// it asked for none.
TEST_F(AccountTest, LoggingInWhileLoggedInOpensNothing) {
    open_link();
    build(false);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    const std::string token = link->client().token();
    fb->FBLogin();
    EXPECT_FALSE(dialog->object().active_self());
    EXPECT_EQ(link->client().token(), token);
}

TEST_F(AccountTest, LoggingOutTwiceDoesNothingTheSecondTime) {
    open_link();
    build(false);
    store.set_int(keys::Selected_Avtar_ID, 3);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    // Copied before the logout, because the service is asked about this token at the end.
    const std::string old_token = link->client().token();
    fb->FBLogout();
    EXPECT_FALSE(fb->LoggedIn);
    EXPECT_EQ(store.get_string(keys::LoggedType), "Guest");
    const std::string guest = store.get_string(keys::MAIN_Player_NAME);
    // The five letters of "Guest" and three digits make eight characters; the number is read from
    // position 5 on.
    ASSERT_EQ(guest.size(), 8u) << guest;
    EXPECT_EQ(guest.substr(0, 5), "Guest");
    const int n = std::stoi(guest.substr(5));
    EXPECT_GE(n, 200);
    EXPECT_LE(n, 998);
    EXPECT_TRUE(fb->Login_Button->active_self());
    EXPECT_FALSE(fb->Logout_Button->active_self());
    EXPECT_FALSE(fs::exists(token_file()));
    // A second logout that drew a new name would match the old one only once in 799 times, as the
    // numbers run from 200 to 998. An equal name therefore shows that nothing was drawn.
    fb->FBLogout();
    EXPECT_EQ(store.get_string(keys::MAIN_Player_NAME), guest);
    EXPECT_EQ(store.get_string(keys::LoggedType), "Guest");
    // The service ended the token too: it opens nothing any more.
    settle([&] { return link->pending() == 0; });
    // A fresh client carries the old token, so the 401 comes from the service itself and not from
    // the link having forgotten its login.
    eng::SocialClient old("127.0.0.1", http->port());
    old.set_token(old_token, "1");
    EXPECT_EQ(old.graph("me?fields=name").status, 401);
}

TEST_F(AccountTest, GuestNamesCoverTwoHundredToNineHundredNinetyEight) {
    engine.rng().seed(5);
    // Both start beyond the opposite end of the range, so the first draw replaces each of them.
    // With 4000 draws over 799 numbers, each number is expected about five times, which is enough
    // to look for both ends.
    int low = 999, high = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string name = Facebook_Manager::Guest_Name();
        ASSERT_EQ(name.substr(0, 5), "Guest");
        const int n = std::stoi(name.substr(5));
        low = std::min(low, n);
        high = std::max(high, n);
    }
    EXPECT_EQ(low, 200);
    EXPECT_EQ(high, 998);
}

TEST_F(AccountTest, AnAvatarOutsideTheSetShowsTheFirst) {
    build(false);
    struct Case {
        int id;
        size_t shown;
    };
    // Ids count from 1: id 4 shows index 3 and id 1 shows index 0. The ids 0, -2 and 5 lie outside
    // the four pictures and fall back to index 0.
    for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{5, 0}, Case{1, 0}, Case{4, 3}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fb->Guest_Avatar(c.id), fb->All_Guest_Avtar[c.shown]);
    }
}

TEST_F(AccountTest, TheLoginIsKeptForItsOwnerAloneAndNeverLogged) {
    open_link();
    build(false);
    std::ostringstream captured;
    // The log stream is pointed at a local buffer and put back before the first assertion of this
    // test body. An early return in between would leave the stream writing to a destroyed buffer.
    std::streambuf* was = std::clog.rdbuf(captured.rdbuf());
    log_in_through_the_dialog("Asha", "asha-flies-high");
    settle([&] { return link->pending() == 0 && name_label->text() == "Asha"; });
    std::clog.rdbuf(was);
    ASSERT_TRUE(fb->LoggedIn);
    const std::string token = link->client().token();
    ASSERT_EQ(token.size(), 64u);
    struct stat st {};
    ASSERT_EQ(::stat(token_file().c_str(), &st), 0);
    // The mask drops the file type bits, and 0600 means that the owner may read and write while
    // the group and others may do nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The file holds two lines, the user id first and the token second.
    std::ifstream in(token_file());
    std::string id, kept;
    std::getline(in, id);
    std::getline(in, kept);
    EXPECT_EQ(kept, token);
    EXPECT_EQ(id, fb->facebookIDMy);
    EXPECT_EQ(captured.str().find(token), std::string::npos);
    EXPECT_EQ(captured.str().find("asha-flies-high"), std::string::npos);
}

TEST_F(AccountTest, TheNextStartUsesTheKeptLoginAndAnEndedOneFallsBackToAGuest) {
    open_link();
    build(false);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    // Lets the replies on their way arrive while the manager they belong to still exists, before
    // the scene is loaded anew.
    settle([&] { return link->pending() == 0; });

    // Another start of the game: a new link reads the file and the manager is logged in.
    engine.load_scene_now("Home");
    // The order is that of a real start: the old scene goes, a new link reads the file, then the
    // manager is built. The link counts as logged in from the file alone, before it has asked the
    // service anything.
    open_link();
    ASSERT_TRUE(link->client().logged_in());
    build(false);
    EXPECT_TRUE(fb->LoggedIn);
    EXPECT_TRUE(settle([&] { return name_label->text() == "Asha"; }));

    // The token ends elsewhere: the next start shows a guest and forgets the file.
    eng::SocialClient other("127.0.0.1", http->port());
    // A second client with the same token logs out at the service. The game's link is not told and
    // its file stays, so the next start loads a token that has already ended.
    other.set_token(link->client().token(), link->client().user_id());
    ASSERT_TRUE(other.logout().ok());
    engine.load_scene_now("Home");
    open_link();
    build(false);
    // The manager learns that the token has ended only from the service's answer, so the change to
    // a guest has to be waited for.
    EXPECT_TRUE(settle([&] { return !fb->LoggedIn; }));
    EXPECT_EQ(store.get_string(keys::LoggedType), "Guest");
    EXPECT_TRUE(fb->Login_Button->active_self());
    EXPECT_FALSE(fs::exists(token_file()));
}

TEST_F(AccountTest, TheFirstLoginUploadsTheAvatarArtAsTheProfilePicture) {
    open_link();
    build(false);
    // The avatar is chosen before the login, because the login is what sends its picture.
    store.set_int(keys::Selected_Avtar_ID, 2);
    log_in_through_the_dialog("Asha", "asha-flies-high");
    ASSERT_TRUE(fb->LoggedIn);
    // Both are needed: an empty queue alone could be seen before the picture's address has been
    // filled in.
    EXPECT_TRUE(settle([&] { return link->pending() == 0 && !fb->avatarMyUrl.empty(); }));
    eng::SocialResult own = link->client().graph("/me?fields=picture.width(200).height(200)");
    ASSERT_TRUE(own.ok());
    EXPECT_FALSE(own.json["picture"]["data"]["is_silhouette"].get<bool>());
    // The manager keeps an address, while the client wants only the path and query, so the host is
    // cut off first.
    eng::SocialResult picture =
        link->client().send("GET", profile_picture::request_target(fb->avatarMyUrl));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.content_type, "image/png");
}

TEST_F(AccountTest, TheFallbackRunsOnceWhenNothingAnswersAndTheCallIsSentAgain) {
    // A port nobody listens on: the fallback is asked once, the call comes back unreachable.
    int asked = 0;
    // The port is read while the server is still open. Once it stops, the number belongs to a port
    // where nothing answers.
    const int dead_port = http->port();
    http->stop();
    // The fallback counts its calls and returns false, meaning that it brought up no other
    // service, so the calls must still end as unreachable.
    SocialLink dead("127.0.0.1", dead_port, "", [&asked] {
        ++asked;
        return false;
    });
    int answered = 0;
    for (int i = 0; i < 2; ++i)
        dead.call([](eng::SocialClient& c) { return c.graph("me?fields=name"); },
                  [&answered](const eng::SocialResult& r) {
                      // Status 0 is the mark of a call that got no answer, the same one that the
                      // dialog's sentence for "unreachable" is made from.
                      EXPECT_EQ(r.status, 0);
                      ++answered;
                  });
    // This link is not the shared one, so the test pumps it by hand until both answers are in or
    // twenty seconds have passed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answered < 2 && std::chrono::steady_clock::now() < until) dead.pump();
    // Each of the two calls gets its own answer, while the fallback is asked once for the link and
    // not once for each call.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(asked, 1);
}
