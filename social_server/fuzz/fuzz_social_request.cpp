// Feeds scripts of requests to the whole service (target parsing, routing, every body
// reader, the store, presence), as two friends, a stranger and nobody. Nothing may crash,
// leak or trip a sanitizer, and every answer is JSON of the agreed shapes or a PNG.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "social_server/fuzz/fuzz_request_script.h"
#include "social_server/social_service.h"

namespace {

using social_server::ApiReply;
using social_server::ApiRequest;
using social_server::SocialService;

struct World {
    double now = 1e6;
    std::unique_ptr<SocialService> service;
    std::string token_a, token_b, token_c;

    World() {
        social_server::SocialConfig c = social_server::default_social_config();
        c.db = ":memory:";
        c.hash_cost = social_server::HashCost::Minimum;
        c.log_level = srv::LogLevel::Error;
        c.max_poll_wait = 0;  // a poll never waits here
        c.request_rate = 1e9;
        c.request_burst = 1e9;
        c.create_rate = 1e9;
        c.create_burst = 1e9;
        c.max_picture_side = 64;
        service = std::make_unique<SocialService>(c, [this] { return now; });
        std::string why;
        if (!service->open(&why)) std::abort();
        token_a = make_user("FuzzA");
        token_b = make_user("FuzzB");
        token_c = make_user("FuzzC");
        send("POST", "/me/friend_requests", R"({"name":"FuzzB"})", token_a);
        send("POST", "/me/friend_requests/1/accept", "{}", token_b);
    }
    ApiReply send(const std::string& method, const std::string& target, const std::string& body,
                  const std::string& token) {
        ApiRequest r;
        r.method = method;
        r.target = target;
        r.body = body;
        r.authorization = token.empty() ? "" : "Bearer " + token;
        r.host = "fuzz:1";
        r.remote = "10.0.0.1";
        return service->handle(r);
    }
    std::string make_user(const std::string& name) {
        const std::string body = R"({"name":")" + name + R"(","password":"password1"})";
        send("POST", "/accounts", body, "");
        ApiReply in = send("POST", "/login", body, "");
        auto j = nlohmann::json::parse(in.body, nullptr, false);
        if (!j.is_object() || !j.contains("access_token")) std::abort();
        return j["access_token"];
    }
};

// The store grows with what the inputs make; a fresh world every so often keeps it small.
std::unique_ptr<World> g_world;
int g_inputs = 0;

void check_reply(const ApiReply& reply) {
    if (reply.content_type == "image/png") {
        if (reply.status != 200 || reply.body.compare(0, 4, "\x89PNG") != 0) std::abort();
        return;
    }
    if (reply.content_type != "application/json") std::abort();
    auto j = nlohmann::json::parse(reply.body, nullptr, false);
    if (!j.is_object()) std::abort();
    const bool failed = reply.status >= 400;
    if (failed != j.contains("error")) std::abort();
    if (failed && (!j["error"]["code"].is_string() || !j["error"]["message"].is_string()))
        std::abort();
}

}  // namespace

// Allocation stacks of five frames still name the culprit, at a fraction of the cost of
// recording thirty for each of the many small allocations a request makes.
extern "C" const char* __asan_default_options() { return "malloc_context_size=5"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_world || ++g_inputs % 20000 == 0) g_world = std::make_unique<World>();
    World& w = *g_world;
    for (const auto& r :
         fuzzsocial::read_script(std::string_view(reinterpret_cast<const char*>(data), size))) {
        const std::string& token = r.caller == 'a'   ? w.token_a
                                   : r.caller == 'b' ? w.token_b
                                   : r.caller == 'c' ? w.token_c
                                                     : std::string();
        check_reply(w.send(r.method, r.target, r.body, token));
        w.now += 0.25;
        if (r.caller == 's') w.service->sweep();
    }
    return 0;
}
