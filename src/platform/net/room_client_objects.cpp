// Remote calls, networked objects, poses and room-wide scenes of the room client.
#include <algorithm>
#include <cstdio>

#include "platform/core/object.h"
#include "platform/net/network_view.h"
#include "platform/net/room_client.h"
#include "platform/net/wire_convert.h"

namespace eng {

using namespace wire;

namespace {
Target to_wire_target(RpcTarget t) {
    switch (t) {
        case RpcTarget::All:
            return Target::All;
        case RpcTarget::Others:
            return Target::Others;
        case RpcTarget::AllBuffered:
            return Target::AllBuffered;
    }
    return Target::All;
}
}  // namespace

void RoomClient::rpc(const NetworkView& view, std::string_view method, RpcTarget target,
                     std::vector<RpcArg> args) {
    if (!room_) return;  // nobody to tell
    if (view.view_id == 0) {
        std::fprintf(stderr, "net: call %.*s on an object without a view id dropped\n",
                     static_cast<int>(method.size()), method.data());
        return;
    }
    Rpc m;
    m.view = view.view_id;
    m.method = std::string(method);
    m.target = to_wire_target(target);
    m.args = to_wire(args);
    // Sent before running it here, so a call the handler makes goes out after this one,
    // as everyone else will run them.
    const bool sent = send(m);
    // A call that could not be queued is not run here either, so this client never acts on
    // something the others will not hear of.
    if (sent && target != RpcTarget::Others) {
        RpcInfo info{local_player(), view.view_id};
        world_->deliver_rpc(view.view_id, m.method, args, info);
    }
}

// Returns the first id of a free block, or 0 when none can be given. Nothing is reserved yet: the
// block counts as taken once it is in my_blocks_.
int RoomClient::allocate_views(int count) {
    if (!room_ || count < 1 || count > kMaxViewsPerObject) return 0;
    // The lowest free block of this actor's ids, so ids are reused after a destroy.
    const int base = room_->local_actor * kViewsPerActor;
    // Slot 0 is never handed out, and the bound keeps the block's last id below the next actor's
    // base.
    for (int slot = 1; slot + count <= kViewsPerActor; ++slot) {
        const int first = base + slot;
        bool free = true;
        for (const auto& [f, n] : my_blocks_)
            if (first < f + n && f < first + count) {
                free = false;
                // Jumps past the block in the way; the loop's increment adds back the 1 taken off
                // here. With base+1 to base+3 taken and a count of 2, slot 1 collides, slot
                // becomes 3, then 4, and base+4 is tried. All blocks are checked again because
                // my_blocks_ is not sorted.
                slot = f + n - base - 1;
                break;
            }
        if (free) return first;
    }
    return 0;
}

Object* RoomClient::instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                                std::vector<RpcArg> data) {
    if (!room_) return nullptr;
    SpawnInfo info;
    info.template_name = std::string(template_name);
    info.owner = info.controller = room_->local_actor;
    info.position = position;
    info.rotation = rotation;
    info.data = data;
    info.local = true;
    info.allocate = [this](int count) { return allocate_views(count); };
    Object* built = nullptr;
    if (!world_->spawn(info, &built)) return nullptr;
    // Recorded only after a successful spawn, so a failed one uses up no ids and the others hear
    // nothing of it.
    my_blocks_.emplace_back(info.view_id, info.view_count);
    objects_[info.view_id] = room_->local_actor;
    Instantiate m;
    m.object.view = info.view_id;
    m.object.view_count = static_cast<uint8_t>(info.view_count);
    m.object.template_name = info.template_name;
    m.object.position = to_wire(position);
    m.object.rotation = to_wire(rotation);
    m.object.data = to_wire(data);
    send(m);
    return built;
}

void RoomClient::on_destroyed(int view) {
    world_->despawn(view);
    objects_.erase(view);
    my_blocks_.erase(std::remove_if(my_blocks_.begin(), my_blocks_.end(),
                                    [&](const auto& b) { return b.first == view; }),
                     my_blocks_.end());
}

void RoomClient::destroy(Object& object) {
    const int view = world_->view_of(object);
    // Outside a room, or for an object the room does not track, no message goes out. Past this
    // check the view is a key of objects_, so the lookup below cannot insert an entry.
    if (!room_ || view == 0 || !objects_.count(view)) {
        world_->despawn(view);
        return;
    }
    if (objects_[view] != room_->local_actor && !is_master_client()) {
        std::fprintf(stderr, "net: only the owner or the master client destroys view %d\n", view);
        return;
    }
    // Frees the ids at once; a later instantiate may reuse them, as its message follows this one
    // on the ordered channel.
    on_destroyed(view);
    send(Destroy{view});
}

void RoomClient::destroy_player_objects(int actor) {
    if (!room_) return;
    if (actor != room_->local_actor && !is_master_client()) return;
    // Collected first because on_destroyed erases from objects_, which would invalidate the
    // iterator of a running loop.
    std::vector<int> views;
    for (const auto& [view, owner] : objects_)
        if (owner == actor) views.push_back(view);
    for (int v : views) on_destroyed(v);
    send(DestroyPlayerObjects{actor});
}

void RoomClient::destroy_all() {
    if (!room_ || !is_master_client()) return;
    std::vector<int> views;
    for (const auto& [view, owner] : objects_) views.push_back(view);
    for (int v : views) on_destroyed(v);
    send(DestroyAll{});
}

void RoomClient::send_pose(const NetworkView& view, Vec3 position, Quat rotation) {
    if (!room_ || view.view_id == 0) return;
    // A lost pose is not sent again, and a negative network time goes out as 0.
    send(Pose{{view.view_id, std::max(0.0, network_time()), to_wire(position), to_wire(rotation)}},
         kUnreliableChannel);
}

void RoomClient::on_rpc(const RpcEvent& m) {
    if (!room_) return;
    RpcInfo info{resolve_rpc_player(m.sender), m.view};
    world_->deliver_rpc(m.view, m.method, from_wire(m.args), info);
}

void RoomClient::on_instantiated(const Instantiated& m) {
    if (!room_) return;
    const ObjectSpec& o = m.object;
    SpawnInfo info;
    info.template_name = o.template_name;
    info.view_id = o.view;
    info.view_count = o.view_count;
    info.owner = m.owner;
    // An owner no longer in the room stays the owner while the master takes control: owner 3 gone
    // and master 1 gives owner 3, controller 1.
    info.controller = room_->members.count(m.owner) ? m.owner : room_->master;
    info.position = from_wire(o.position);
    info.rotation = from_wire(o.rotation);
    info.data = from_wire(o.data);
    Object* built = nullptr;
    if (!world_->spawn(info, &built)) return;
    objects_[o.view] = m.owner;
    // Our own object, given back after a dropped connection: its ids stay ours.
    if (m.owner == room_->local_actor) my_blocks_.emplace_back(o.view, o.view_count);
}

void RoomClient::on_pose(const PoseEvent& m) {
    const PoseSpec& p = m.pose;
    world_->deliver_pose(p.view, PoseSample{p.time, from_wire(p.position), from_wire(p.rotation)});
}

// Only the master client with scene sync on tells the room; any other call changes the scene here
// alone. In a room both go through follow_scene, so arriving messages wait for the load.
void RoomClient::load_level(const std::string& scene) {
    if (room_ && scene_sync_ && is_master_client()) {
        room_->scene = scene;
        send(LoadScene{scene});
    }
    if (room_) {
        follow_scene(scene);
    } else {
        world_->load_scene(scene);
    }
}

void RoomClient::on_scene_load(const std::string& scene) {
    if (!room_) return;
    room_->scene = scene;
    if (!scene_sync_) return;
    // Already there, or already on the way (its own router asked for it).
    if (loading_scene_ == scene || (loading_scene_.empty() && world_->active_scene() == scene))
        return;
    // Also reached when the scene is active but another is loading: with A active and B loading, a
    // message for A loads A again, so the latest request wins.
    follow_scene(scene);
}

void RoomClient::follow_scene(const std::string& scene) {
    // A refused load must not set loading_scene_, or the queue would wait for a scene that is not
    // coming.
    if (!world_->load_scene(scene)) return;
    loading_scene_ = scene;
    loading_since_ = local_now();
}

}  // namespace eng
