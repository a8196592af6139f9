// The graph requests the game sends, answered in the shapes it reads.
#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

using GraphTest = SocialFixture;

// The game's own requests, exactly as it writes them.
const char* kName = "me?fields=name";
// The size asked for here comes back in the answer as width and height, which the tests compare
// with 200.
const char* kOwnPicture = "/me?fields=picture.width(200).height(200)";
const char* kFriends = "/me/friends";
// 5000 is the largest limit the service takes; 5001 is refused in
// BadFieldsAndLimitsAreRefusedWithTheReason.
const char* kInvitable =
    "/me/invitable_friends?limit=5000&fields=id,name,picture.width(100).height(100)";
// Builds the target for a picture by account id. It carries no login, so it can be sent with or
// without a token.
std::string picture_of(const std::string& id) {
    return "/" + id + "/picture?type=square&height=92&width=92";
}

// Both spellings must reach the same route, since the game writes this request without the leading
// slash. The id comes back although only the name was asked for.
TEST_F(GraphTest, NameRequestWithAndWithoutLeadingSlash) {
    User u = user("Priya");
    for (const std::string& target : std::vector<std::string>{kName, "/me?fields=name"}) {
        Answer a = get(target, u);
        ASSERT_EQ(a.status, 200) << target;
        ASSERT_TRUE(a.value.is_object());
        EXPECT_EQ(a.value["name"], "Priya");
        EXPECT_EQ(a.value["id"], u.id);
    }
}

// Follows one address through the life of a picture: it is handed out before there is anything to
// show, answers 404 until the upload, then serves the PNG. The address is not fetched again after
// the upload, so it must stay valid across it.
TEST_F(GraphTest, OwnPictureAnswerNamesAnAddressThatServesThePicture) {
    User u = user("Qadir");
    Answer before = get(kOwnPicture, u);
    ASSERT_EQ(before.status, 200) << before.body;
    // "picture" -> "data" -> "url", as the game reads it.
    const json& data = before.value["picture"]["data"];
    ASSERT_TRUE(data["url"].is_string());
    // These repeat the size in the request, not that of a stored picture, as there is none yet;
    // is_silhouette is what tells the two states apart.
    EXPECT_EQ(data["width"], 200);
    EXPECT_EQ(data["height"], 200);
    EXPECT_EQ(data["is_silhouette"], true);
    const std::string url = data["url"];
    const std::string prefix = "http://social.test:7778";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with the prefix. Cutting the prefix off leaves the target that call()
    // takes.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;

    // Nothing there until a picture is uploaded; then the address serves it as a PNG.
    EXPECT_EQ(call("GET", url.substr(prefix.size())).status, 404);
    // Width and height differ so that a mix-up of the two would show.
    std::string png = make_png(16, 12, 0x3366cc);
    ASSERT_EQ(call("PUT", "/me/picture", png, u.token, "10.0.0.1", "image/png").status, 200);
    Answer after = get(kOwnPicture, u);
    EXPECT_EQ(after.value["picture"]["data"]["is_silhouette"], false);
    Answer served = call("GET", url.substr(prefix.size()));
    ASSERT_EQ(served.status, 200) << served.body;
    EXPECT_EQ(served.content_type, "image/png");
    int w = 0, h = 0;
    ASSERT_TRUE(social_server::read_png_size(served.body, &w, &h));
    // The picture comes back in its uploaded size of 16 by 12, although the answer that named the
    // address said 200 by 200.
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 12);
}

TEST_F(GraphTest, PictureByIdNeedsNoTokenAndAnswersPngOrAClearError) {
    User u = user("Rani");
    User opponent = user("Sahil");
    ASSERT_EQ(
        call("PUT", "/me/picture", make_png(4, 4), opponent.token, "10.0.0.1", "image/png").status,
        200);
    Answer a = call("GET", picture_of(opponent.id));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.content_type, "image/png");
    EXPECT_EQ(a.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The account exists but has no picture, which has its own code, no_picture.
    Answer none = get(picture_of(u.id), u);
    EXPECT_EQ(none.status, 404);
    EXPECT_EQ(none.error_code(), "no_picture");
    // An id nobody has, one that is not a number, and one with leading zeros. The last shows that
    // an id has one spelling only, so "0012" is not taken for 12.
    for (const std::string& bad :
         std::vector<std::string>{"/99999/picture?type=square&height=92&width=92",
                                  "/abc/picture?type=square", "/0012/picture"}) {
        Answer n = call("GET", bad);
        EXPECT_EQ(n.status, 404) << bad;
        EXPECT_TRUE(n.is_clear_error()) << bad;
    }
    // The opponent does have a picture, so the 400 must come from the parameter and cannot be
    // hidden by a 404 for a missing picture.
    for (const std::string& bad : std::vector<std::string>{
             "/" + opponent.id + "/picture?width=0", "/" + opponent.id + "/picture?height=5000",
             "/" + opponent.id + "/picture?type=huge"}) {
        Answer n = call("GET", bad);
        EXPECT_EQ(n.status, 400) << bad;
        EXPECT_TRUE(n.is_clear_error()) << bad;
    }
}

// Tara is the first party in one friendship and the second in the other, so the list must not
// depend on which side she is on. Wasim's open request must add neither an entry nor to the total.
TEST_F(GraphTest, FriendsAnswerListsNameAndIdOfEachFriendOnly) {
    User a = user("Tara");
    User b = user("Uday");
    User c = user("Vani");
    User stranger = user("Wasim");
    befriend(a, b);
    befriend(c, a);
    // A request not yet accepted makes nobody a friend.
    ASSERT_EQ(
        call("POST", "/me/friend_requests", json{{"name", "Tara"}}.dump(), stranger.token).status,
        200);
    Answer f = get(kFriends, a);
    ASSERT_EQ(f.status, 200);
    ASSERT_TRUE(f.value["data"].is_array());
    // Keyed by id, so the check does not depend on the order in which friends are listed.
    std::map<std::string, std::string> seen;
    for (const json& e : f.value["data"]) {
        ASSERT_TRUE(e["name"].is_string());
        ASSERT_TRUE(e["id"].is_string());
        seen[e["id"]] = e["name"];
    }
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{b.id, "Uday"}, {c.id, "Vani"}}));
    EXPECT_EQ(f.value["summary"]["total_count"], 2);
    // Friendship goes both ways.
    Answer fb = get(kFriends, b);
    ASSERT_EQ(fb.value["data"].size(), 1u);
    EXPECT_EQ(fb.value["data"][0]["id"], a.id);
}

// Xavi has one request coming in and one going out. Only the one who asked him is listed; Zoya,
// whom he asked himself, is not.
TEST_F(GraphTest, InvitableFriendsAreThoseWaitingForAnAnswerWithPictures) {
    User a = user("Xavi");
    User asker = user("Yash");
    User asked = user("Zoya");
    ASSERT_EQ(
        call("POST", "/me/friend_requests", json{{"name", "Xavi"}}.dump(), asker.token).status,
        200);
    ASSERT_EQ(call("POST", "/me/friend_requests", json{{"name", "Zoya"}}.dump(), a.token).status,
              200);
    Answer inv = get(kInvitable, a);
    ASSERT_EQ(inv.status, 200) << inv.body;
    ASSERT_EQ(inv.value["data"].size(), 1u);
    const json& e = inv.value["data"][0];
    EXPECT_EQ(e["id"], asker.id);
    EXPECT_EQ(e["name"], "Yash");
    // 100 is the picture size written in kInvitable, carried through to each entry's nested
    // picture object.
    EXPECT_EQ(e["picture"]["data"]["width"], 100);
    EXPECT_EQ(e["picture"]["data"]["height"], 100);
    EXPECT_TRUE(e["picture"]["data"]["url"].is_string());
    // Accepting ends the wait: a friend now, invitable no more.
    ASSERT_EQ(call("POST", "/me/friend_requests/" + asker.id + "/accept", "{}", a.token).status,
              200);
    // Only Yash has moved to the friends. Zoya has still not answered, so the friend list holds
    // one entry and not two.
    EXPECT_TRUE(get(kInvitable, a).value["data"].empty());
    EXPECT_EQ(get(kFriends, a).value["data"].size(), 1u);
    (void)asked;
}

// The user is logged in and the paths are good, so each 400 is about the query. The fields must
// parse to the end, which rules out a trailing comma, an open bracket and the stray "x"; a size is
// allowed on the picture only, and a limit must be a number from 1 to 5000.
TEST_F(GraphTest, BadFieldsAndLimitsAreRefusedWithTheReason) {
    User u = user("Anil");
    for (const std::string& bad : std::vector<std::string>{
             "/me?fields=email", "/me?fields=", "/me?fields=name,", "/me?fields=picture.width(0)",
             "/me?fields=picture.width(200", "/me?fields=picture.depth(3)",
             "/me?fields=name.width(3)", "/me?fields=picture.width(20)x",
             "/me/invitable_friends?limit=0", "/me/invitable_friends?limit=5001",
             "/me/invitable_friends?limit=ten"}) {
        Answer a = get(bad, u);
        EXPECT_EQ(a.status, 400) << bad;
        EXPECT_TRUE(a.is_clear_error()) << bad << ": " << a.body;
    }
}

TEST_F(GraphTest, AppRequestsAreKeptForTheirRecipientUntilRemoved) {
    User a = user("Bina");
    User b = user("Chetan");
    befriend(a, b);
    // The inner braces around b.id make a JSON array with one element, because a single string is
    // not a key and value pair. The second request below sends the id as a plain string instead.
    Answer sent =
        call("POST", "/me/apprequests",
             json{{"message", "Come play this great game!"}, {"to", {b.id}}}.dump(), a.token);
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(sent.value["to"], json::array({b.id}));
    ASSERT_TRUE(sent.value["request"].is_string());

    // One id on its own is a list of one.
    ASSERT_EQ(call("POST", "/me/apprequests",
                   json{{"message", "TEST message"}, {"to", b.id}, {"title", "App invite"}}.dump(),
                   a.token)
                  .status,
              200);
    // Requests come back in the order they were sent, which the indexes below rely on. Neither
    // body named a sender, so "from" is filled in by the service from the token.
    Answer kept = get("/me/apprequests", b);
    ASSERT_EQ(kept.value["data"].size(), 2u);
    EXPECT_EQ(kept.value["data"][0]["message"], "Come play this great game!");
    EXPECT_EQ(kept.value["data"][0]["from"]["id"], a.id);
    EXPECT_EQ(kept.value["data"][0]["from"]["name"], "Bina");
    EXPECT_EQ(kept.value["data"][1]["title"], "App invite");
    // The sender does not see them as its own.
    EXPECT_TRUE(get("/me/apprequests", a).value["data"].empty());

    const std::string first = kept.value["data"][0]["id"];
    // The sender's attempt must come before the recipient's: once the request is gone, a 404 would
    // no longer show that the sender was refused.
    EXPECT_EQ(call("DELETE", "/me/apprequests/" + first, "", a.token).status, 404)
        << "only the recipient removes it";
    EXPECT_EQ(call("DELETE", "/me/apprequests/" + first, "", b.token).status, 200);
    // Removal takes just the one request; the second one, with the title, is still waiting.
    EXPECT_EQ(get("/me/apprequests", b).value["data"].size(), 1u);
}

// A path the service does not know gives 404, a known path with the wrong method 405, and an
// escape that is not hexadecimal 400. The token is sent with each row, so a missing login cannot
// be the cause.
TEST_F(GraphTest, UnknownPathsAndMethodsAnswerClearly) {
    User u = user("Deepa");
    struct Case {
        const char* method;
        const char* target;
        int status;
        const char* code;
    };
    for (const Case& c : std::vector<Case>{{"GET", "/nothing/here", 404, "unknown_path"},
                                           {"GET", "/", 404, "unknown_path"},
                                           {"DELETE", "/me/friends", 405, "method_not_allowed"},
                                           {"GET", "/login", 405, "method_not_allowed"},
                                           {"PATCH", "/me", 405, "method_not_allowed"},
                                           {"GET", "/me/%zz", 400, "bad_target"}}) {
        Answer a = call(c.method, c.target, "", u.token);
        EXPECT_EQ(a.status, c.status) << c.method << " " << c.target;
        EXPECT_EQ(a.error_code(), c.code) << c.method << " " << c.target;
        EXPECT_TRUE(a.is_clear_error()) << a.body;
    }
}

}  // namespace
}  // namespace socialtest
