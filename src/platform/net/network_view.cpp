/*
 * Ties view ids to live objects and runs named remote calls on them. Views enter one shared list
 * when constructed and leave it when destroyed, and lookups by id scan that list. Each view keeps
 * its own handlers, one per method name, and a call goes to the one whose name matches.
 */
#include "platform/net/network_view.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "protocol/limits.h"

namespace eng {

namespace {
// Every live view, so arriving calls and poses find their object by view id.
std::vector<NetworkView*>& registry() {
    static std::vector<NetworkView*> views;
    return views;
}
}  // namespace

NetPlayer resolve_rpc_player(int actor) {
    NetPlayer p = multiplayer().player(actor);
    // With no valid player for this actor, the record still carries the number it was asked for.
    if (!p.valid()) p.actor = actor;
    return p;
}

NetworkView::NetworkView() {
    registry().push_back(this);
}

NetworkView::~NetworkView() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool NetworkView::is_mine() const {
    NetPlayer me = multiplayer().local_player();
    // Validity is checked first, so an empty local player record cannot match a view whose
    // controller is 0.
    return me.valid() && controller_actor == me.actor;
}

NetPlayer NetworkView::owner() const {
    return multiplayer().player(owner_actor);
}

bool NetworkView::is_scene_view() const {
    return view_id > 0 && view_id < wire::kViewsPerActor;
}

void NetworkView::add_handler(std::string method, RpcHandler handler) {
    for (auto& h : handlers_) {
        if (h.first == method) {
            // Replacing in place keeps names unique, so the first match in invoke is the only one.
            h.second = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(method), std::move(handler));
}

void NetworkView::remove_rpc(std::string_view method) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const auto& h) { return h.first == method; }),
                    handlers_.end());
}

bool NetworkView::has_rpc(std::string_view method) const {
    for (const auto& h : handlers_)
        if (h.first == method) return true;
    return false;
}

bool NetworkView::invoke(std::string_view method, const std::vector<RpcArg>& args,
                         const RpcInfo& info) {
    for (auto& h : handlers_) {
        if (h.first != method) continue;
        // A handler returning false means the arguments did not fit; their types are then listed
        // in the log.
        if (h.second(args, info)) return true;
        std::string types;
        for (const RpcArg& a : args) types += (types.empty() ? "" : ", ") + to_string(a);
        std::fprintf(stderr, "net: call %.*s on view %d refused: arguments (%s) do not fit\n",
                     static_cast<int>(method.size()), method.data(), view_id, types.c_str());
        return false;
    }
    std::fprintf(stderr, "net: view %d has no handler for %.*s\n", view_id,
                 static_cast<int>(method.size()), method.data());
    return false;
}

NetworkView* NetworkView::find(int id) {
    if (id == 0) return nullptr;
    // Ids are compared at lookup time, so view_id may be set or changed after construction. If two
    // views share an id, the one constructed first is found.
    for (NetworkView* v : registry())
        if (v->view_id == id) return v;
    return nullptr;
}

void NetworkView::each(const std::function<void(NetworkView&)>& fn) {
    // A copy: the visitor may create or destroy views.
    std::vector<NetworkView*> views = registry();
    for (NetworkView* v : views) fn(*v);
}

}  // namespace eng
