// The offline client: nothing is sent, nobody is there. Scene loads and object
// instantiations still happen, locally, so online behaviours run unchanged offline.
#pragma once

#include <vector>

#include "platform/net/multiplayer_client.h"

namespace eng {

// Requests that need a service return false or do nothing, and queries about rooms and players
// return empty values. Only the nickname and two switches are stored, so that callers read back
// what they set.
class OfflineClient : public MultiplayerClient {
  public:
    bool connected() const override { return false; }
    ClientState state() const override { return ClientState::Disconnected; }
    void set_app_version(std::string) override {}
    void set_nickname(std::string n) override { nickname_ = std::move(n); }
    std::string nickname() const override { return nickname_; }
    bool connect() override { return false; }
    void disconnect() override {}

    bool join_lobby() override { return false; }
    bool leave_lobby() override { return false; }
    bool in_lobby() const override { return false; }
    std::vector<RoomInfo> room_list() const override { return {}; }

    bool create_room(const std::string&, const RoomOptions&) override { return false; }
    bool join_room(const std::string&) override { return false; }
    bool join_random_room(const NetProperties&) override { return false; }
    bool leave_room() override { return false; }
    // Always false, so NetworkTransformView returns early in both its frame hooks and leaves the
    // object's pose to local code.
    bool in_room() const override { return false; }
    RoomInfo current_room() const override { return {}; }
    void set_room_open(bool) override {}
    void set_room_visible(bool) override {}
    void set_room_properties(const NetProperties&) override {}

    // NetworkView::is_mine and NetworkView::owner build on these two lookups, so offline they work
    // from empty records.
    NetPlayer local_player() const override { return {}; }
    NetPlayer player(int) const override { return {}; }
    std::vector<NetPlayer> players() const override { return {}; }
    NetPlayer master_client() const override { return {}; }
    bool is_master_client() const override { return false; }
    void set_player_properties(int, const NetProperties&) override {}

    // The call is dropped whatever its target: no handler runs, not even on the local object.
    void rpc(const NetworkView&, std::string_view, RpcTarget, std::vector<RpcArg>) override {}
    // Builds the template locally, owned by nobody.
    Object* instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                        std::vector<RpcArg> data) override;
    void destroy(Object& object) override;
    // Unlike destroy above, the two bulk forms remove nothing, so objects instantiated locally
    // stay until destroyed one by one.
    void destroy_player_objects(int) override {}
    void destroy_all() override {}
    void send_pose(const NetworkView&, Vec3, Quat) override {}

    // Real time since the first call: there is no service clock to follow.
    double network_time() const override;
    int round_trip_ms() const override { return 0; }
    // Only remembered: load_level loads the scene whichever way this is set.
    void set_automatic_scene_sync(bool on) override { scene_sync_ = on; }
    bool automatic_scene_sync() const override { return scene_sync_; }
    // A plain scene load.
    void load_level(const std::string& scene) override;
    // Nothing is ever queued here, so pausing holds nothing back; the flag just reads back.
    void set_message_queue_running(bool running) override { queue_running_ = running; }
    bool message_queue_running() const override { return queue_running_; }

    // The pointer is not kept, so a listener gets no callbacks from this client and need not be
    // removed before it is destroyed.
    void add_listener(MultiplayerListener*) override {}
    void remove_listener(MultiplayerListener*) override {}
    void service() override {}
    void flush() override {}

  private:
    std::string nickname_;
    bool scene_sync_ = false;
    bool queue_running_ = true;
};

}  // namespace eng
