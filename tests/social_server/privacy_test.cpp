// No request reaches another player's private data: friends, requests, app requests,
// presence. Pictures and names are what other players see anyway.
#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

// Four accounts cover the cases: the owner, a friend of the owner, a snoop tied to neither, and an
// Asker whose request stays pending. SetUp gives the owner one friend, one app request and one
// incoming friend request, and the tests below count on exactly those.
class PrivacyTest : public SocialFixture {
  protected:
    void SetUp() override {
        // Each user() call creates the account and logs it in, so the calls that follow can use
        // its token.
        owner = user("Owner");
        owner_friend = user("OwnersFriend");
        snoop = user("Snoop");
        // This must come before the app request, which is refused with 403 between players who are
        // not friends.
        befriend(owner, owner_friend);
        // Private things of the owner's a snoop must never see.
        ASSERT_EQ(
            call("POST", "/me/apprequests",
                 json{{"message", "secret invite"}, {"to", {owner.id}}}.dump(), owner_friend.token)
                .status,
            200);
        // Nobody accepts this request, so it stays in the owner's incoming list.
        ASSERT_EQ(
            call("POST", "/me/friend_requests", json{{"name", "Owner"}}.dump(), user("Asker").token)
                .status,
            200);
    }
    User owner, owner_friend, snoop;
};

TEST_F(PrivacyTest, AnotherPlayersListsAreRefused) {
    for (const std::string& path : std::vector<std::string>{
             "/" + owner.id + "/friends", "/" + owner.id + "/invitable_friends",
             "/" + owner.id + "/apprequests", "/" + owner.id + "/friend_requests",
             "/" + owner.id + "?fields=name",
             "/" + owner.id + "?fields=picture.width(200).height(200)"}) {
        // The snoop's token is valid, and the owner gets 200 on the same path below, so the 403
        // comes from who is asking and not from a bad path.
        Answer a = get(path, snoop);
        EXPECT_EQ(a.status, 403) << path;
        EXPECT_TRUE(a.is_clear_error()) << path;
        // These three strings are what SetUp planted: the friend's name, the app request's message
        // and the asker's name. An error body must not quote them either.
        EXPECT_EQ(a.body.find("OwnersFriend"), std::string::npos) << path;
        EXPECT_EQ(a.body.find("secret"), std::string::npos) << path;
        EXPECT_EQ(a.body.find("Asker"), std::string::npos) << path;
        // Its own id reads as "me".
        EXPECT_EQ(get(path, owner).status, 200) << path;
    }
}

TEST_F(PrivacyTest, SnoopsOwnAnswersHoldNothingOfTheOwners) {
    for (const std::string& path :
         std::vector<std::string>{"/me/friends", "/me/apprequests", "/me/friend_requests",
                                  "/me/invitable_friends?limit=5000&fields=id,name"}) {
        Answer a = get(path, snoop);
        EXPECT_EQ(a.status, 200) << path;
        // "Owner" is also the start of "OwnersFriend", so this one search rules out both names.
        EXPECT_EQ(a.body.find("Owner"), std::string::npos) << path << ": " << a.body;
        EXPECT_EQ(a.body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(PrivacyTest, AppRequestsAndRemovalsOnlyBetweenFriends) {
    Answer spam = call("POST", "/me/apprequests",
                       json{{"message", "buy coins"}, {"to", {owner.id}}}.dump(), snoop.token);
    EXPECT_EQ(spam.status, 403);
    EXPECT_EQ(spam.error_code(), "not_friends");
    // The one left is SetUp's invitation; the refused one was not stored.
    EXPECT_EQ(get("/me/apprequests", owner).value["data"].size(), 1u);

    // The snoop cannot take the owner's app request away, nor end the owner's friendship.
    const std::string request = get("/me/apprequests", owner).value["data"][0]["id"];
    // The id was read with the owner's token and is real, so the 404 depends on the caller.
    EXPECT_EQ(call("DELETE", "/me/apprequests/" + request, "", snoop.token).status, 404);
    EXPECT_EQ(call("DELETE", "/me/friends/" + owner_friend.id, "", snoop.token).status, 404);
    EXPECT_EQ(get("/me/friends", owner).value["data"].size(), 1u);
    // Nor accept a request made to the owner.
    Answer incoming = get("/me/friend_requests", owner);
    // An incoming request is accepted by its sender's user id, as befriend() does.
    const std::string asker = incoming.value["incoming"][0]["id"];
    EXPECT_EQ(call("POST", "/me/friend_requests/" + asker + "/accept", "{}", snoop.token).status,
              404);
    EXPECT_EQ(get("/me/friends", snoop).value["data"].size(), 0u);
}

TEST_F(PrivacyTest, FriendshipRemovedByEitherSideEndsItForBoth) {
    // The owner asked for this friendship and the friend accepted it; here the accepting side ends
    // it.
    EXPECT_EQ(call("DELETE", "/me/friends/" + owner.id, "", owner_friend.token).status, 200);
    EXPECT_TRUE(get("/me/friends", owner).value["data"].empty());
    EXPECT_TRUE(get("/me/friends", owner_friend).value["data"].empty());
    // The same sender reached the owner in SetUp, so the refusal follows from the ended
    // friendship.
    EXPECT_EQ(call("POST", "/me/apprequests", json{{"message", "hi"}, {"to", {owner.id}}}.dump(),
                   owner_friend.token)
                  .status,
              403);
}

TEST_F(PrivacyTest, FriendRequestsAskByNameAndMeetInTheMiddle) {
    struct Case {
        std::string name;
        int status;
        std::string code;
    };
    // The lower-case row gives "self" and not "no_such_name", so names match whatever their case.
    for (const Case& c : std::vector<Case>{{"Nobody At All", 404, "no_such_name"},
                                           {"Snoop", 400, "self"},
                                           {"snoop", 400, "self"}}) {
        Answer a = call("POST", "/me/friend_requests", json{{"name", c.name}}.dump(), snoop.token);
        EXPECT_EQ(a.status, c.status) << c.name;
        EXPECT_EQ(a.error_code(), c.code) << c.name;
    }
    EXPECT_EQ(
        call("POST", "/me/friend_requests", json{{"name", "OwnersFriend"}}.dump(), owner.token)
            .error_code(),
        "already_friends");
    // Both asking is agreeing.
    Answer first = call("POST", "/me/friend_requests", json{{"name", "Owner"}}.dump(), snoop.token);
    // Only one side has asked so far, so the request is pending.
    EXPECT_EQ(first.value["friends"], false);
    Answer second =
        call("POST", "/me/friend_requests", json{{"name", "Snoop"}}.dump(), owner.token);
    // The opposite request completes the pair without a call to accept.
    EXPECT_EQ(second.value["friends"], true);
    EXPECT_EQ(get("/me/friends", snoop).value["data"].size(), 1u);
}

}  // namespace
}  // namespace socialtest
