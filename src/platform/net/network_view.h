// A networked object's identity: view id, owning player and whether this client
// controls it, and the remote calls its behaviours answer. Outside an online room
// an object has no owner and nobody controls it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/net/net_player.h"
#include "platform/net/rpc_handler.h"

namespace eng {

class NetworkView : public Component {
  public:
    NetworkView();
    ~NetworkView() override;

    // View id given by the room service (0: not networked).
    int view_id = 0;
    // Actor number of the owning player (0: none).
    int owner_actor = 0;
    // Actor number of the player whose client drives the object (0: none).
    int controller_actor = 0;

    // Whether the local player drives this object.
    bool is_mine() const;
    // The owning player as the client knows it; an empty record when there is none.
    NetPlayer owner() const;
    // Objects below kViewsPerActor belong to the scene (driven by the master client).
    bool is_scene_view() const;

    // Registers the handler of remote call `method` (a later one replaces it). The
    // handler's parameters give the argument types, see rpc_handler.h:
    //   view.on_rpc("SendKhech_Dhil_Data", [this](float val, std::string key) { ... });
    template <class F>
    void on_rpc(std::string method, F handler) {
        add_handler(std::move(method), make_rpc_handler(std::move(handler)));
    }
    // Registers a member function as the handler: view.on_rpc("PatchData", this, &K::PatchData).
    template <class C, class R, class... A>
    void on_rpc(std::string method, C* target, R (C::*fn)(A...)) {
        on_rpc(std::move(method), [target, fn](A... a) { (target->*fn)(std::move(a)...); });
    }
    void remove_rpc(std::string_view method);
    bool has_rpc(std::string_view method) const;
    // Runs the handler of `method`; false (and a log line) when there is none or the
    // arguments do not fit it.
    bool invoke(std::string_view method, const std::vector<RpcArg>& args, const RpcInfo& info);

    // The live view with this id, or nullptr.
    static NetworkView* find(int view_id);
    // Visits every live view.
    static void each(const std::function<void(NetworkView&)>& fn);

  private:
    void add_handler(std::string method, RpcHandler handler);

    std::vector<std::pair<std::string, RpcHandler>> handlers_;
};

}  // namespace eng
