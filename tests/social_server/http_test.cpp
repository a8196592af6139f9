// The service on a free loopback port, spoken to by the game's own client classes: what
// only the HTTP layer can get wrong (headers, the body limit, long polls, stopping), and
// the client's handling of answers and silence.
#include <chrono>
#include <thread>

#include "platform/social/presence_channel.h"
#include "platform/social/social_client.h"
#include "platform/social/social_worker.h"
#include "social_server/social_fixture.h"
#include "social_server/social_http_server.h"

namespace socialtest {
namespace {

using eng::PresenceChannel;
using eng::PresenceEvent;
using eng::SocialClient;
using eng::SocialResult;
using social_server::SocialHttpServer;

class HttpTest : public ::testing::Test {
  protected:
    void start(SocialConfig config = {}) {
        config = base_config(config);
        service_ = std::make_unique<SocialService>(config);
        std::string why;
        ASSERT_TRUE(service_->open(&why)) << why;
        server_ = std::make_unique<SocialHttpServer>(*service_);
        ASSERT_TRUE(server_->open(&why)) << why;
        server_->start_thread();
    }
    void TearDown() override {
        if (server_) server_->stop();
    }
    static SocialConfig base_config(SocialConfig c) {
        c.bind = "127.0.0.1";
        c.port = 0;
        c.db = ":memory:";
        c.hash_cost = social_server::HashCost::Minimum;
        c.log_level = srv::LogLevel::Error;
        c.create_rate = 1000;
        c.create_burst = 1000;
        return c;
    }
    SocialClient client() { return SocialClient("127.0.0.1", server_->port()); }
    // A client with a fresh account, logged in.
    std::unique_ptr<SocialClient> logged_in(const std::string& name) {
        auto c = std::make_unique<SocialClient>("127.0.0.1", server_->port());
        EXPECT_EQ(c->create_account(name, "password1").status, 201);
        SocialResult in = c->login(name, "password1");
        EXPECT_TRUE(in.ok()) << in.body;
        return c;
    }
    static void befriend(SocialClient& a, SocialClient& b, const std::string& b_name) {
        ASSERT_TRUE(a.ask_friend(b_name).ok());
        ASSERT_TRUE(b.accept_friend(a.user_id()).ok());
    }
    // Takes the channel's events until `want` says it has seen enough, or 10 s pass.
    static std::vector<PresenceEvent> wait_for(
        PresenceChannel& channel, const std::function<bool(const PresenceEvent&)>& want) {
        std::vector<PresenceEvent> seen;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            for (PresenceEvent& e : channel.take_events()) {
                seen.push_back(e);
                if (want(e)) return seen;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string got;
        for (const PresenceEvent& e : seen)
            got += " [" + std::to_string(static_cast<int>(e.kind)) + " " + e.user + " " +
                   std::to_string(e.status) + " " + e.text + "]";
        ADD_FAILURE() << "the awaited presence event never came; seen:" << got;
        return seen;
    }

    std::unique_ptr<SocialService> service_;
    std::unique_ptr<SocialHttpServer> server_;
};

TEST_F(HttpTest, GameRequestsThroughTheClient) {
    start();
    auto asha = logged_in("Asha");
    EXPECT_EQ(asha->token().size(), 64u);
    SocialResult name = asha->graph("me?fields=name");
    ASSERT_TRUE(name.ok()) << name.body;
    EXPECT_EQ(name.json["name"], "Asha");
    SocialResult pic = asha->graph("/me?fields=picture.width(200).height(200)");
    const std::string url = pic.json["picture"]["data"]["url"];
    const std::string prefix = "http://127.0.0.1:" + std::to_string(server_->port());
    EXPECT_EQ(url.rfind(prefix + "/" + asha->user_id() + "/picture?", 0), 0u) << url;

    ASSERT_TRUE(asha->upload_picture(make_png(20, 20)).ok());
    SocialClient anyone = client();
    SocialResult png = anyone.graph(url.substr(prefix.size()));
    ASSERT_EQ(png.status, 200);
    EXPECT_EQ(png.content_type, "image/png");

    ASSERT_TRUE(asha->logout().ok());
    EXPECT_FALSE(asha->logged_in());
    SocialResult after = asha->graph("me?fields=name");
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.error_code, "not_logged_in");
}

TEST_F(HttpTest, BodyOverTheLimitGetsAJsonError) {
    SocialConfig c;
    c.max_body = 16 * 1024;
    start(c);
    SocialClient cl = client();
    SocialResult r = cl.send("POST", "/accounts", std::string(40 * 1024, '{'));
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.error_code, "too_large");
    EXPECT_FALSE(r.error_message.empty());
}

TEST_F(HttpTest, ClientReportsASilentServiceAsUnreachable) {
    start();
    const int port = server_->port();
    server_->stop();
    SocialClient cl("127.0.0.1", port, {0.5, 0.5});
    SocialResult r = cl.login("Nobody", "password1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error_code, "unreachable");
    EXPECT_FALSE(cl.logged_in());
}

TEST_F(HttpTest, WorkerDeliversResultsOnThePumpingThread) {
    start();
    auto asha = logged_in("Asha");
    eng::SocialWorker worker;
    std::vector<std::string> names;
    const auto main_thread = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i)
        worker.post([&] { return asha->graph("me?fields=name"); },
                    [&](const SocialResult& r) {
                        EXPECT_EQ(std::this_thread::get_id(), main_thread);
                        names.push_back(r.json.value("name", ""));
                    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (worker.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        worker.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Asha", "Asha", "Asha"}));
}

TEST_F(HttpTest, FriendsSeeEachOtherComeAndGoAndReceiveInvitations) {
    start();
    auto a = logged_in("Amir");
    auto b = logged_in("Bela");
    auto stranger = logged_in("Cyrus");
    befriend(*a, *b, "Bela");
    PresenceChannel ca(*a), cb(*b), cs(*stranger);
    ca.start(2);
    ca.subscribe({b->user_id()});
    cs.start(2);
    cs.subscribe({b->user_id()});
    const std::string b_id = b->user_id();
    auto is_b = [&b_id](int status) {
        return [&b_id, status](const PresenceEvent& e) {
            return e.kind == PresenceEvent::Kind::Status && e.user == b_id && e.status == status;
        };
    };
    // B is offline when A subscribes.
    wait_for(ca, is_b(0));
    cb.start(2);
    wait_for(ca, is_b(2));

    cb.subscribe({a->user_id()});
    ca.send_message(b->user_id(), "INVITE_TO_PLAY_PRIVATE;Amir;4821");
    std::vector<PresenceEvent> got =
        wait_for(cb, [](const PresenceEvent& e) { return e.kind == PresenceEvent::Kind::Message; });
    EXPECT_EQ(got.back().user, a->user_id());
    EXPECT_EQ(got.back().user_name, "Amir");
    EXPECT_EQ(got.back().text, "INVITE_TO_PLAY_PRIVATE;Amir;4821");

    // B's game is killed: its polls stop and it says no goodbye. Taking the token from
    // its client does that here: every later request of B's, the goodbye included, is
    // refused before it reaches presence. A sees B offline once B has been silent long
    // enough; the stranger, refused at subscription, heard nothing of B all along.
    b->set_token("", "");
    cb.stop();
    wait_for(ca, is_b(0));
    for (const PresenceEvent& e : cs.take_events())
        EXPECT_NE(e.user, b_id) << "a stranger heard of B";
    ca.stop();
    cs.stop();
}

TEST_F(HttpTest, StopRightAfterStartOrWithoutStartReturns) {
    // cpp-httplib ignores a stop that comes before its accept loop runs; ours must not hang.
    SocialConfig c = base_config({});
    SocialService service(c);
    std::string why;
    ASSERT_TRUE(service.open(&why)) << why;
    for (int i = 0; i < 20; ++i) {
        SocialHttpServer server(service);
        ASSERT_TRUE(server.open(&why)) << why;
        if (i % 2) server.start_thread();
        server.stop();
        EXPECT_NE(server.port(), 0);
    }
}

TEST_F(HttpTest, StoppingEndsAWaitingLongPoll) {
    SocialConfig c;
    c.max_poll_wait = 30;  // a poll that would outlast any test
    start(c);
    auto a = logged_in("Dara");
    SocialResult answer;
    std::thread poller([&] { answer = a->poll_events(30); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server_->stop();  // returns only once the poll has been answered
    poller.join();
    EXPECT_EQ(answer.status, 200) << answer.error_message;
    EXPECT_EQ(answer.json["events"], json::array());
}

}  // namespace
}  // namespace socialtest
