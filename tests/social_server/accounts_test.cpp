// Accounts, passwords and access tokens.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

using AccountsTest = SocialFixture;

// Follows one account through creation, login and a lookup by token, checking that all three
// answers carry the same id.
TEST_F(AccountsTest, MadeAccountLogsInAndKnowsItsName) {
    Answer made = create("Asha", "kites-and-roofs");
    ASSERT_EQ(made.status, 201) << made.body;
    EXPECT_EQ(made.value["name"], "Asha");
    ASSERT_TRUE(made.value["id"].is_string());

    Answer in = login_answer("Asha", "kites-and-roofs");
    ASSERT_EQ(in.status, 200) << in.body;
    EXPECT_EQ(in.value["user_id"], made.value["id"]);
    const std::string token = in.value["access_token"];
    EXPECT_EQ(token.size(), 64u);
    Answer me = call("GET", "/me?fields=name", "", token);
    EXPECT_EQ(me.value["name"], "Asha");
    // The id comes back although only the name was asked for.
    EXPECT_EQ(me.value["id"], made.value["id"]);
}

// Names are compared without regard to case, so an exact repeat and both respellings meet the same
// conflict.
TEST_F(AccountsTest, NameIsTakenWhateverItsCase) {
    ASSERT_EQ(create("Bilal").status, 201);
    for (const char* again : {"Bilal", "bilal", "BILAL"}) {
        Answer a = create(again);
        EXPECT_EQ(a.status, 409) << again;
        EXPECT_EQ(a.error_code(), "name_taken") << again;
        EXPECT_TRUE(a.is_clear_error()) << a.body;
    }
    // The first account keeps its own password.
    EXPECT_EQ(login_answer("Bilal").status, 200);
}

TEST_F(AccountsTest, NamesWithQuotesAndSqlAreStoredAndShownVerbatim) {
    const std::vector<std::string> names = {
        "O'Brien",   "\"Quoted\" Kite", "x'); DROP TABLE a;--", "Robert\"); --",
        "%s %d \\n", "पतंग उड़ाओ",        "<b>bold</b>",
    };
    std::vector<User> users;
    // All the accounts are made before any is read back. Had the DROP TABLE name run as SQL, the
    // names stored before it would be lost and those after it could not be made.
    for (const std::string& name : names) users.push_back(user(name));
    for (const User& u : users) {
        Answer me = get("/me?fields=name", u);
        EXPECT_EQ(me.value["name"], u.name);
    }
    // Friends see each other's names as typed, too.
    befriend(users[0], users[2]);
    Answer friends = get("/me/friends", users[0]);
    ASSERT_EQ(friends.value["data"].size(), 1u);
    // The list belongs to users[0], so its single entry must be the other side of the friendship,
    // users[2].
    EXPECT_EQ(friends.value["data"][0]["name"], names[2]);
}

TEST_F(AccountsTest, BadNamesAndPasswordsAreRefusedWithTheReason) {
    struct Case {
        std::string name;
        std::string password;
        std::string code;
    };
    // Each row breaks one rule and keeps the other field valid, so the expected code can only come
    // from that rule. The explicit length of 8 keeps the zero byte and the text after it; without
    // it the string would end at "Nul", which has no control character to refuse.
    const std::vector<Case> cases = {
        {"", "password1", "bad_name"},
        {" Leading", "password1", "bad_name"},
        {"Trailing ", "password1", "bad_name"},
        {"Tab\there", "password1", "bad_name"},
        {std::string("Nul\0here", 8), "password1", "bad_name"},
        {std::string(25, 'k'), "password1", "bad_name"},
        {"Short", "1234567", "bad_password"},
        {"Long", std::string(129, 'p'), "bad_password"},
    };
    for (const Case& c : cases) {
        Answer a = create(c.name, c.password);
        EXPECT_EQ(a.status, 400) << c.name;
        EXPECT_EQ(a.error_code(), c.code) << c.name << ": " << a.body;
        EXPECT_TRUE(a.is_clear_error()) << a.body;
    }
    // Bytes that are not UTF-8 never become a name (the JSON reader refuses them first).
    Answer raw = call("POST", "/accounts", "{\"name\":\"\xff\xfe\",\"password\":\"password1\"}");
    EXPECT_EQ(raw.status, 400);
    EXPECT_TRUE(raw.is_clear_error());
    // A UTF-8 control character is refused by the name rule itself.
    Answer c1 = create("Bell\u0085", "password1");
    // U+0085 is two bytes in UTF-8, 0xC2 0x85, so a check for bytes below 0x20 would miss it.
    EXPECT_EQ(c1.error_code(), "bad_name");
    // 24 characters of three bytes each is still a name.
    std::string long_name;
    // The limit counts characters, not bytes: this name has 72 bytes and is accepted, while 25
    // one-byte letters were refused above.
    for (int i = 0; i < 24; ++i) long_name += "\xe0\xa4\xaa";
    EXPECT_EQ(create(long_name).status, 201);
}

TEST_F(AccountsTest, WrongPasswordAndUnknownNameAnswerTheSame) {
    user("Chanda");
    Answer wrong = login_answer("Chanda", "not-her-password");
    Answer nobody = login_answer("Nobody", "not-her-password");
    EXPECT_EQ(wrong.status, 401);
    // The whole bodies are compared, because any difference would tell a caller which names have
    // accounts.
    EXPECT_EQ(wrong.body, nobody.body);
    EXPECT_EQ(wrong.error_code(), "wrong_password");
}

TEST_F(AccountsTest, GuessingIsLimitedPerAccountEvenFromManyAddresses) {
    // Three failures spend the allowance, and one attempt comes back every 30 seconds.
    config.login_fail_burst_account = 3;
    config.login_fail_rate_account = 1.0 / 30;
    user("Dev");
    // Each guess comes from a different address, so the refusal that follows cannot be put down to
    // the limit per address.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            login_answer("Dev", "guess" + std::to_string(i) + "xx", "10.1.0." + std::to_string(i))
                .status,
            401);
    // The right password from yet another machine is refused too: guesses are not
    // checked at all once the account's allowance is spent.
    Answer blocked = login_answer("Dev", "password1", "10.1.0.99");
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.error_code(), "too_many_attempts");
    // Both spellings must draw on one allowance, since they name the same account.
    EXPECT_EQ(login_answer("dev", "password1", "10.1.0.98").status, 429) << "case must not help";
    // Another account is not affected.
    user("Esha");
    // Time refills the allowance.
    now += 31;
    EXPECT_EQ(login_answer("Dev", "password1", "10.1.0.99").status, 200);
}

TEST_F(AccountsTest, GuessingIsLimitedPerAddressAcrossAccounts) {
    // Four failures from one address spend its allowance, whichever accounts they were aimed at.
    config.login_fail_burst_address = 4;
    config.login_fail_rate_address = 1.0 / 10;
    for (const char* n : {"Farid", "Gita", "Hari", "Indu", "Jai"}) user(n);
    for (const char* n : {"Farid", "Gita", "Hari", "Indu"})
        EXPECT_EQ(login_answer(n, "wrongwrong", "10.2.0.1").status, 401);
    // No one has guessed at Jai, and each of the others had a single failure, so only the address
    // can be the cause of this refusal.
    Answer blocked = login_answer("Jai", "password1", "10.2.0.1");
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.error_code(), "too_many_attempts");
    // Another address still logs in.
    EXPECT_EQ(login_answer("Jai", "password1", "10.2.0.2").status, 200);
}

TEST_F(AccountsTest, TokenExpiresAfterItsLifetime) {
    config.token_lifetime = 3600;
    User u = user("Kiran");
    // The service reads its time from this variable, so no real waiting is needed. The two steps
    // land at 3599 and 3601 seconds, either side of the 3600 second lifetime.
    now += 3599;
    EXPECT_EQ(get("/me?fields=name", u).status, 200);
    now += 2;
    Answer late = get("/me?fields=name", u);
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.error_code(), "not_logged_in");
    EXPECT_TRUE(late.is_clear_error());
}

TEST_F(AccountsTest, LogoutEndsThatTokenOnly) {
    User phone = user("Lata");
    Answer second = login_answer("Lata");
    const std::string desktop = second.value["access_token"];
    // Each login must give a token of its own; with a shared one, logging out the phone would end
    // the desktop's session too.
    ASSERT_NE(desktop, phone.token);
    EXPECT_EQ(call("POST", "/logout", "{}", phone.token).status, 200);
    EXPECT_EQ(get("/me?fields=name", phone).status, 401);
    // The token is already dead, so logging out again is refused like any other request that
    // carries it.
    EXPECT_EQ(call("POST", "/logout", "{}", phone.token).status, 401) << "a second logout";
    EXPECT_EQ(call("GET", "/me?fields=name", "", desktop).status, 200);
}

TEST_F(AccountsTest, RequestsWithoutOrWithForgedTokensAreRefused) {
    User u = user("Mira");
    std::string forged = u.token;
    // Changes one character and keeps the length, so the token still looks well formed and has to
    // fail on lookup. The choice between 'a' and 'b' makes sure the character really differs.
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    // The last two entries hold a valid token, so they are refused purely for the wrong scheme and
    // the missing one.
    for (const std::string& auth : std::vector<std::string>{"", "Bearer " + forged, "Bearer short",
                                                            "Basic " + u.token, u.token}) {
        // The request is built by hand because the whole authorization value varies here, scheme
        // included.
        ApiRequest r;
        r.method = "GET";
        r.target = "/me?fields=name";
        r.authorization = auth;
        r.remote = "10.0.0.1";
        ApiReply reply = service().handle(r);
        EXPECT_EQ(reply.status, 401) << auth;
    }
}

TEST_F(AccountsTest, DatabaseKeepsNeitherPasswordNorToken) {
    // The process id in the name keeps test runs going on at the same time off each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("kite-social-test-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    // This comes before the first account is made, so that the account lands in this file.
    config.db = path.string();
    User u = user("Nalini");
    Answer again = login_answer("Nalini");
    ASSERT_EQ(again.status, 200);
    // Everything on disk, the write-ahead log included.
    std::string everything;
    for (const char* suffix : {"", "-wal"}) {
        // A file that does not exist simply adds nothing.
        std::ifstream in(path.string() + suffix, std::ios::binary);
        everything.append(std::istreambuf_iterator<char>(in), {});
    }
    // The searches below expect to find nothing, which would also hold for an empty or unrelated
    // file. Finding the name first gives them meaning.
    EXPECT_NE(everything.find("Nalini"), std::string::npos) << "the test reads the wrong file";
    EXPECT_EQ(everything.find("password1"), std::string::npos);
    EXPECT_EQ(everything.find(u.token), std::string::npos);
    EXPECT_EQ(everything.find(again.value["access_token"].get<std::string>()), std::string::npos);
    // This prefix opens an encoded Argon2id hash, the form in which the password is kept.
    EXPECT_NE(everything.find("$argon2id$"), std::string::npos);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST_F(AccountsTest, LogNamesNeitherPasswordNorTokenEvenInDetail) {
    config.log_level = srv::LogLevel::Debug;
    std::string log;
    // The sink goes in before the account is made, so the lines about its creation and login are
    // caught as well.
    service().log().set_sink([&](srv::LogLevel, const std::string& line) { log += line + "\n"; });
    User u = user("Padma");
    get("/me?fields=name", u);
    call("POST", "/logout", "{}", u.token);
    EXPECT_NE(log.find("logged in"), std::string::npos) << "the test reads the wrong log";
    EXPECT_NE(log.find("/login"), std::string::npos) << "requests are logged in detail";
    EXPECT_EQ(log.find("password1"), std::string::npos) << log;
    EXPECT_EQ(log.find(u.token), std::string::npos) << log;
}

TEST_F(AccountsTest, AccountsSurviveReopeningTheDatabase) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kite-social-reopen-" + std::to_string(::getpid()) + ".db");
    // The side files go too, since a log left by an earlier run belongs to a database that is
    // gone.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    config.db = path.string();
    User u = user("Om");
    {
        // This second service shares only the configuration, and so the database file, and the
        // clock with the first. It can know the account and accept its token only by reading both
        // from disk.
        SocialService again(config, [this] { return now; });
        std::string why;
        ASSERT_TRUE(again.open(&why)) << why;
        ApiRequest r;
        r.method = "GET";
        r.target = "me?fields=name";
        r.authorization = "Bearer " + u.token;
        r.remote = "10.0.0.1";
        ApiReply reply = again.handle(r);
        EXPECT_EQ(reply.status, 200);
        EXPECT_NE(reply.body.find("\"Om\""), std::string::npos) << reply.body;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace socialtest
