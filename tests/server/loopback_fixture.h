// A kite-server on an ephemeral loopback port, on its own thread, and room clients
// that share this process. Each client gets a recording world instead of the engine,
// so several clients can live side by side; the test services them all in a loop
// until what it waits for has happened (or a generous deadline passes, which fails).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/multiplayer_listener.h"
#include "platform/net/net_world.h"
#include "platform/net/room_client.h"
#include "server/room_server.h"

namespace nettest {

// What a client's world was asked to do, in order.
struct WorldLog : eng::NetWorld {
    struct Spawn {
        std::string template_name;
        int view_id;
        int owner;
        bool local;
    };
    struct Call {
        int view_id;
        std::string method;
        std::vector<eng::RpcArg> args;
        int sender;
    };
    std::vector<Spawn> spawns;
    std::vector<int> despawns;
    std::vector<Call> calls;
    std::vector<std::pair<int, eng::PoseSample>> poses;
    std::vector<std::string> scene_loads;
    std::vector<std::string> order;  // "spawn:V", "call:M", "despawn:V", "scene:S"
    std::string scene = "HomeScreen";
    int views_per_object = 1;

    bool spawn(eng::SpawnInfo& info, eng::Object** built) override {
        *built = nullptr;
        if (info.local) {
            info.view_count = views_per_object;
            info.view_id = info.allocate(info.view_count);
            if (info.view_id == 0) return false;
        }
        spawns.push_back({info.template_name, info.view_id, info.owner, info.local});
        order.push_back("spawn:" + std::to_string(info.view_id));
        return true;
    }
    void despawn(int view_id) override {
        despawns.push_back(view_id);
        order.push_back("despawn:" + std::to_string(view_id));
    }
    void despawn_all() override { order.push_back("despawn_all"); }
    int view_of(const eng::Object&) const override { return 0; }
    void deliver_rpc(int view_id, const std::string& method, const std::vector<eng::RpcArg>& args,
                     const eng::RpcInfo& info) override {
        calls.push_back({view_id, method, args, info.sender.actor});
        order.push_back("call:" + method);
    }
    void deliver_pose(int view_id, const eng::PoseSample& pose) override {
        poses.emplace_back(view_id, pose);
    }
    void update_control(int, const std::function<bool(int)>&) override {}
    bool load_scene(const std::string& name) override {
        scene_loads.push_back(name);
        order.push_back("scene:" + name);
        scene = name;  // loads at once here
        return true;
    }
    std::string active_scene() const override { return scene; }

    int count_calls(const std::string& method) const {
        int n = 0;
        for (const Call& c : calls) n += c.method == method;
        return n;
    }
};

// What a client's listener heard, in order, as short texts.
struct Heard : eng::MultiplayerListener {
    std::vector<std::string> events;
    std::vector<std::vector<eng::RoomInfo>> room_lists;
    std::vector<eng::NetPlayer> left, entered, masters;
    std::vector<std::pair<eng::NetPlayer, eng::NetProperties>> player_changes;
    std::vector<eng::NetProperties> room_changes;
    int last_fail_code = -1;
    eng::DisconnectCause cause = eng::DisconnectCause::None;

    void on_connected() override { events.push_back("connected"); }
    void on_disconnected(eng::DisconnectCause c) override {
        cause = c;
        events.push_back(std::string("disconnected:") + eng::to_string(c));
    }
    void on_joined_lobby() override { events.push_back("joined_lobby"); }
    void on_left_lobby() override { events.push_back("left_lobby"); }
    void on_room_list_update(const std::vector<eng::RoomInfo>& l) override {
        room_lists.push_back(l);
        events.push_back("room_list");
    }
    void on_created_room() override { events.push_back("created_room"); }
    void on_create_room_failed(int code, const std::string&) override {
        last_fail_code = code;
        events.push_back("create_failed");
    }
    void on_joined_room() override { events.push_back("joined_room"); }
    void on_join_room_failed(int code, const std::string&) override {
        last_fail_code = code;
        events.push_back("join_failed");
    }
    void on_join_random_failed(int code, const std::string&) override {
        last_fail_code = code;
        events.push_back("join_random_failed");
    }
    void on_left_room() override { events.push_back("left_room"); }
    void on_player_entered(const eng::NetPlayer& p) override {
        entered.push_back(p);
        events.push_back("entered:" + std::to_string(p.actor));
    }
    void on_player_left(const eng::NetPlayer& p) override {
        left.push_back(p);
        events.push_back("left:" + std::to_string(p.actor));
    }
    void on_player_inactive(const eng::NetPlayer& p) override {
        events.push_back("inactive:" + std::to_string(p.actor));
    }
    void on_player_active(const eng::NetPlayer& p) override {
        events.push_back("active:" + std::to_string(p.actor));
    }
    void on_master_client_switched(const eng::NetPlayer& p) override {
        masters.push_back(p);
        events.push_back("master:" + std::to_string(p.actor));
    }
    void on_player_properties_update(const eng::NetPlayer& p,
                                     const eng::NetProperties& c) override {
        player_changes.emplace_back(p, c);
        events.push_back("player_props:" + std::to_string(p.actor));
    }
    void on_room_properties_update(const eng::NetProperties& c) override {
        room_changes.push_back(c);
        events.push_back("room_props");
    }
    void on_request_failed(const std::string& request, int code, const std::string&) override {
        last_fail_code = code;
        events.push_back("request_failed:" + request);
    }
    bool heard(const std::string& e) const {
        for (const auto& x : events)
            if (x == e) return true;
        return false;
    }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

// One client with its world and its ears.
struct Peer {
    std::unique_ptr<WorldLog> world = std::make_unique<WorldLog>();
    std::unique_ptr<Heard> heard = std::make_unique<Heard>();
    std::unique_ptr<eng::RoomClient> client;
    eng::RoomClient* operator->() { return client.get(); }
};

class Loopback : public ::testing::Test {
  protected:
    // Settings of the test server: quiet, quick to notice a silent client.
    static srv::ServerConfig test_config() {
        srv::ServerConfig c;
        c.port = 0;
        c.log_level = srv::LogLevel::Error;
        c.peer_timeout_ms = 1000;
        // A dropped player's place is kept a little: its leave comes soon after.
        c.reconnect_grace = 2;
        // Every test client comes from 127.0.0.1; the tests of the cap set their own.
        c.max_per_address = 0;
        return c;
    }

    void SetUp() override { start_server(test_config()); }
    void TearDown() override {
        peers_.clear();
        if (server_) server_->stop();
    }

    void start_server(srv::ServerConfig config) {
        server_ = std::make_unique<srv::RoomServer>(config, nullptr, tuning());
        std::string why;
        ASSERT_TRUE(server_->start_thread(&why)) << why;
        port_ = server_->port();
    }

    eng::ClientSettings settings(const std::string& version = "1") const {
        eng::ClientSettings s;
        s.host = "127.0.0.1";
        s.port = port_;
        s.app_version = version;
        s.embedded_server = false;
        s.reconnect = false;
        return s;
    }

    // A client that has not asked to connect yet.
    Peer& add_unconnected(eng::ClientSettings s) {
        peers_.push_back(std::make_unique<Peer>());
        Peer& p = *peers_.back();
        p.client = std::make_unique<eng::RoomClient>(s, p.world.get());
        p.client->add_listener(p.heard.get());
        return p;
    }

    // A client, connected and welcomed.
    Peer& add_client(const std::string& nickname, eng::ClientSettings s) {
        Peer& p = add_unconnected(std::move(s));
        p.client->set_nickname(nickname);
        EXPECT_TRUE(p.client->connect());
        EXPECT_TRUE(pump_until([&] { return p.client->connected(); }))
            << nickname << " not welcomed";
        return p;
    }
    Peer& add_client(const std::string& nickname) { return add_client(nickname, settings()); }

    // Services every client until `done` holds; false when the deadline passed first.
    bool pump_until(const std::function<bool()>& done, double seconds = 8) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            for (auto& p : peers_) {
                p->client->service();
                p->client->flush();
            }
            pump_extra();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    // Services every client for a while (to show that something does not arrive).
    void pump_for(double seconds) {
        pump_until([] { return false; }, seconds);
    }

    // What the test server adds to its ENet host (nothing: plain ENet, as the game's).
    virtual std::unique_ptr<srv::HostTuning> tuning() { return nullptr; }

    // Anything else a test needs serviced each round (an engine's frame).
    virtual void pump_extra() {}

    // Creates a room from `owner` and waits until he is in it.
    void create(Peer& owner, const std::string& name, eng::RoomOptions o = {}) {
        ASSERT_TRUE(owner->create_room(name, o));
        ASSERT_TRUE(pump_until([&] { return owner->in_room(); })) << "room " << name;
    }
    void join(Peer& p, const std::string& name) {
        ASSERT_TRUE(p->join_room(name));
        ASSERT_TRUE(pump_until([&] { return p->in_room(); })) << "join " << name;
    }
    // Waits until every peer in `room` counts `n` players.
    bool all_see(std::vector<Peer*> room, int n) {
        return pump_until([&] {
            for (Peer* p : room)
                if ((*p)->current_room().player_count != n) return false;
            return true;
        });
    }

    std::unique_ptr<srv::RoomServer> server_;
    uint16_t port_ = 0;
    std::vector<std::unique_ptr<Peer>> peers_;
};

}  // namespace nettest
