// Malformed and oversized bodies and pictures are refused with clear errors.
#include "social_server/social_fixture.h"

namespace socialtest {
namespace {

using BodiesTest = SocialFixture;

// Each body goes to both targets, so the two routes must refuse it with the same status and code.
// Bodies that are not a JSON object end in bad_json; an object whose name or password is absent or
// not a string ends in missing_field.
TEST_F(BodiesTest, MalformedBodiesAreRefusedWithTheReason) {
    struct Case {
        std::string label;
        std::string body;
        std::string code;
    };
    // The "deep object" row tests depth alone: its top level is an object and its 20 brackets
    // balance, so nesting is the only ground for refusal. The list and the string parse as JSON
    // too, yet count as bad_json because the top level must be an object.
    const std::vector<Case> cases = {
        {"empty", "", "bad_json"},
        {"not json", "name=Asha&password=x", "bad_json"},
        {"truncated", "{\"name\":\"Asha\",\"password\":\"pass", "bad_json"},
        {"a list", "[\"Asha\",\"password1\"]", "bad_json"},
        {"a string", "\"Asha\"", "bad_json"},
        {"deep", std::string(50000, '[') + std::string(50000, ']'), "bad_json"},
        {"deep object", "{\"a\":" + std::string(20, '[') + std::string(20, ']') + "}", "bad_json"},
        {"bad utf-8", "{\"name\":\"\xff\",\"password\":\"password1\"}", "bad_json"},
        {"name a number", "{\"name\":5,\"password\":\"password1\"}", "missing_field"},
        {"no password", "{\"name\":\"Asha\"}", "missing_field"},
        {"null name", "{\"name\":null,\"password\":\"password1\"}", "missing_field"},
    };
    for (const Case& c : cases)
        for (const char* target : {"/accounts", "/login"}) {
            Answer a = call("POST", target, c.body);
            EXPECT_EQ(a.status, 400) << c.label << " " << target;
            EXPECT_EQ(a.error_code(), c.code) << c.label << " " << target << ": " << a.body;
            EXPECT_TRUE(a.is_clear_error()) << a.body;
        }
    // The same through a logged-in route.
    User u = user("Ekta");
    // The token is valid, so a 400 here is about the body and not about the login.
    for (const char* target : {"/me/friend_requests", "/me/apprequests", "/presence/status",
                               "/presence/subscribe", "/presence/messages"}) {
        Answer a = call("POST", target, "{\"unclosed\":", u.token);
        EXPECT_EQ(a.status, 400) << target;
        EXPECT_EQ(a.error_code(), "bad_json") << target;
    }
}

TEST_F(BodiesTest, BodyOverTheLimitIsRefusedBeforeItIsRead) {
    // The dumped body is 5030 bytes: 30 for the braces, keys and name, plus the 5000 of the
    // password. That is over 4096 while still being well-formed JSON, so only the size can be the
    // reason for the 413.
    config.max_body = 4096;
    Answer a = call("POST", "/accounts",
                    json{{"name", "Farah"}, {"password", std::string(5000, 'p')}}.dump());
    EXPECT_EQ(a.status, 413);
    EXPECT_EQ(a.error_code(), "too_large");
    EXPECT_TRUE(a.is_clear_error());
    EXPECT_EQ(login_answer("Farah").status, 401) << "nothing was made";
}

TEST_F(BodiesTest, OverlongTargetsAndBadEscapesAreRefused) {
    // In order: an overlong query, a percent sign with no digits, one with a single digit, an
    // escape that decodes to a newline, nine path segments, and twenty parameters from p0=1 to
    // p19=1. No token is sent, so a 400 instead of a 401 shows that the target is judged before
    // the login.
    for (const std::string& target : std::vector<std::string>{
             "/me?fields=" + std::string(3000, 'n'), std::string("/me%"), std::string("/me%4"),
             std::string("/me%0a"), std::string("/a/b/c/d/e/f/g/h/i"), "/me?" + [] {
                 std::string q;
                 for (int i = 0; i < 20; ++i) q += "p" + std::to_string(i) + "=1&";
                 return q;
             }()}) {
        Answer a = call("GET", target);
        EXPECT_EQ(a.status, 400) << target.substr(0, 40);
        EXPECT_EQ(a.error_code(), "bad_target") << target.substr(0, 40);
    }
}

TEST_F(BodiesTest, PicturesAreCheckedAndReencodedBeforeStoring) {
    // The rows below are built around these two limits: 300 pixels is over the side of 256, and a
    // 70 KiB trailer is over 64 KiB.
    config.max_picture_bytes = 64 * 1024;
    config.max_picture_side = 256;
    User u = user("Gauri");
    std::string good = make_png(8, 8, 0x00ff00);
    std::string corrupt = good;
    // The IEND chunk fills the last 12 bytes and the CRC of IDAT the 4 before it, so this hits the
    // first byte of the Adler-32 that closes the zlib stream. It lies in the IDAT data, which the
    // CRC covers.
    corrupt[corrupt.size() - 20] ^= 0x5a;  // inside the pixel data: the CRC no longer holds
    struct Case {
        std::string label;
        std::string body;
        std::string content_type;
        int status;
        std::string code;
    };
    // Each row breaks one thing. The 64 by 64 liar is within the side limit, so it must fail
    // because its data holds a single pixel; the last row sends good bytes and is refused for its
    // content type alone.
    const std::vector<Case> cases = {
        {"empty", "", "image/png", 400, "bad_picture"},
        {"not a png", "GIF89a...", "image/png", 400, "bad_picture"},
        {"signature only", good.substr(0, 8), "image/png", 400, "bad_picture"},
        {"truncated", good.substr(0, good.size() / 2), "image/png", 400, "bad_picture"},
        {"corrupt pixels", corrupt, "image/png", 400, "bad_picture"},
        {"too wide", make_png(300, 2), "image/png", 400, "bad_picture"},
        {"header promises a huge picture", make_lying_png(30000, 30000), "image/png", 400,
         "bad_picture"},
        {"header lies about the size", make_lying_png(64, 64), "image/png", 400, "bad_picture"},
        {"too many bytes", make_png(8, 8, 0, std::string(70 * 1024, 'x')), "image/png", 413,
         "too_large"},
        {"as json", good, "application/json", 415, "not_png"},
    };
    for (const Case& c : cases) {
        Answer a = call("PUT", "/me/picture", c.body, u.token, "10.0.0.1", c.content_type);
        EXPECT_EQ(a.status, c.status) << c.label << ": " << a.body;
        EXPECT_EQ(a.error_code(), c.code) << c.label;
        EXPECT_TRUE(a.is_clear_error()) << c.label;
        // All rows share one user, so this holds only while nothing has been stored. The
        // successful upload must stay after the loop.
        EXPECT_EQ(call("GET", "/" + u.id + "/picture").status, 404) << c.label << " was stored";
    }
    // A good picture with bytes after its end is kept without them.
    std::string with_trailer = make_png(8, 8, 0x00ff00, "TRAILING-SECRET");
    Answer ok = call("PUT", "/me/picture", with_trailer, u.token, "10.0.0.1", "image/png");
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.value["width"], 8);
    Answer served = call("GET", "/" + u.id + "/picture");
    ASSERT_EQ(served.status, 200);
    EXPECT_EQ(served.body.find("TRAILING-SECRET"), std::string::npos);
    // Cutting the trailer must not harm the image: the served bytes have to pass the check again
    // with the same width.
    auto checked = social_server::check_png(served.body, 1 << 20, 512);
    EXPECT_TRUE(checked.ok) << checked.problem;
    EXPECT_EQ(checked.width, 8);
}

TEST_F(BodiesTest, RequestsPerAddressAreLimited) {
    // The clock stands still during the loop, so the burst of 5 is all the address gets: of 8
    // calls, 5 pass and 3 are refused. One second later the rate has given back 2.
    config.request_rate = 2;
    config.request_burst = 5;
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        // Sent without a token, so the calls that pass the limiter are still not successes; only
        // the 429s are counted.
        Answer a = call("GET", "/me?fields=name", "", "", "10.9.0.1");
        if (a.status == 429) {
            ++refused;
            EXPECT_EQ(a.error_code(), "rate_limited");
        }
    }
    EXPECT_EQ(refused, 3);
    EXPECT_NE(call("GET", "/me?fields=name", "", "", "10.9.0.2").status, 429) << "another address";
    now += 1;
    EXPECT_NE(call("GET", "/me?fields=name", "", "", "10.9.0.1").status, 429) << "refilled";
}

TEST_F(BodiesTest, AccountsMadePerAddressAreLimited) {
    // One account a minute, with two allowed at once, so the third in the same instant is refused.
    config.create_rate = 1.0 / 60;
    config.create_burst = 2;
    EXPECT_EQ(create("Hema1", "password1", "10.8.0.1").status, 201);
    EXPECT_EQ(create("Hema2", "password1", "10.8.0.1").status, 201);
    Answer third = create("Hema3", "password1", "10.8.0.1");
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.error_code(), "too_many_accounts");
    // The name is still free: the refused attempt did not take it, and the other address has its
    // own allowance.
    EXPECT_EQ(create("Hema3", "password1", "10.8.0.2").status, 201);
}

}  // namespace
}  // namespace socialtest
