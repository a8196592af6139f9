// The social service in this process with a clock the test moves by hand, an in-memory
// database and the cheapest password hash; requests go straight to the service as plain
// values. Helpers make accounts, log them in and make them friends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "social_server/png_check.h"
#include "social_server/social_service.h"

namespace socialtest {

using nlohmann::json;
using social_server::ApiReply;
using social_server::ApiRequest;
using social_server::SocialConfig;
using social_server::SocialService;

// A reply with its body read as JSON (null when it is not JSON).
struct Answer {
    int status = 0;
    std::string content_type;
    std::string body;
    json value;

    // The error code of {"error": {"code": ...}}, "" when there is none.
    std::string error_code() const {
        if (!value.is_object() || !value.contains("error")) return "";
        return value["error"].value("code", "");
    }
    // A failure answer carries both a code and a message, both text.
    bool is_clear_error() const {
        return value.is_object() && value.size() == 1 && value.contains("error") &&
               value["error"].is_object() && value["error"]["code"].is_string() &&
               value["error"]["message"].is_string() &&
               !value["error"]["message"].get<std::string>().empty();
    }
};

// A logged-in account.
struct User {
    std::string id;
    std::string name;
    std::string token;
};

class SocialFixture : public ::testing::Test {
  protected:
    // The configuration each test starts from; a test changes it before the first request.
    static SocialConfig test_config() {
        SocialConfig c = social_server::default_social_config();
        c.db = ":memory:";
        c.hash_cost = social_server::HashCost::Minimum;
        c.log_level = srv::LogLevel::Error;
        c.request_rate = 1e6;
        c.request_burst = 1e6;
        c.create_rate = 1e6;
        c.create_burst = 1e6;
        return c;
    }

    SocialConfig config = test_config();
    double now = 1'000'000;

    SocialService& service() {
        if (!service_) {
            service_ = std::make_unique<SocialService>(config, [this] { return now; });
            std::string why;
            EXPECT_TRUE(service_->open(&why)) << why;
        }
        return *service_;
    }

    Answer call(const std::string& method, const std::string& target, const std::string& body = "",
                const std::string& token = "", const std::string& remote = "10.0.0.1",
                const std::string& content_type = "application/json") {
        ApiRequest r;
        r.method = method;
        r.target = target;
        r.body = body;
        r.content_type = content_type;
        r.authorization = token.empty() ? "" : "Bearer " + token;
        r.host = "social.test:7778";
        r.remote = remote;
        ApiReply reply = service().handle(r);
        Answer a;
        a.status = reply.status;
        a.content_type = reply.content_type;
        a.body = reply.body;
        if (reply.content_type == "application/json") {
            a.value = json::parse(reply.body, nullptr, false);
            EXPECT_FALSE(a.value.is_discarded()) << "not JSON: " << reply.body;
        }
        return a;
    }
    Answer get(const std::string& target, const User& user) {
        return call("GET", target, "", user.token);
    }

    Answer create(const std::string& name, const std::string& password = "password1",
                  const std::string& remote = "10.0.0.1") {
        return call("POST", "/accounts", json{{"name", name}, {"password", password}}.dump(), "",
                    remote);
    }
    Answer login_answer(const std::string& name, const std::string& password = "password1",
                        const std::string& remote = "10.0.0.1") {
        return call("POST", "/login", json{{"name", name}, {"password", password}}.dump(), "",
                    remote);
    }
    // Makes the account and logs it in; fails the test when either is refused.
    User user(const std::string& name) {
        Answer made = create(name);
        EXPECT_EQ(made.status, 201) << made.body;
        Answer in = login_answer(name);
        EXPECT_EQ(in.status, 200) << in.body;
        return User{in.value.value("user_id", ""), name, in.value.value("access_token", "")};
    }
    void befriend(const User& a, const User& b) {
        Answer asked = call("POST", "/me/friend_requests", json{{"name", b.name}}.dump(), a.token);
        ASSERT_EQ(asked.status, 200) << asked.body;
        Answer accepted = call("POST", "/me/friend_requests/" + a.id + "/accept", "{}", b.token);
        ASSERT_EQ(accepted.status, 200) << accepted.body;
    }

  private:
    std::unique_ptr<SocialService> service_;
};

// A well-formed w x h RGB PNG, every pixel `rgb`; optional extra bytes after IEND.
std::string make_png(int w, int h, uint32_t rgb = 0xff8800, const std::string& trailer = "");
// The same, but with a header that claims w x h over pixel data for a 1 x 1 picture.
std::string make_lying_png(int claimed_w, int claimed_h);

}  // namespace socialtest
