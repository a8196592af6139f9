// Where a client's networked objects live: the client decides what happens (an
// object arrives, a call is run, a pose lands, the room moves to a scene) and the
// world carries it out. The game's world is the engine (EngineNetWorld); tests
// give a client a world that records, so several clients can share one process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/net/net_types.h"
#include "platform/net/rpc_arg.h"

namespace eng {

class Object;

// A networked object to build.
struct SpawnInfo {
    std::string template_name;
    int view_id = 0;     // the first view id; the object's views are numbered from it
    int view_count = 1;  // remote spawns: as the owner built it; local spawns: set by spawn()
    int owner = 0;
    int controller = 0;
    Vec3 position;
    Quat rotation;
    std::vector<RpcArg> data;
    bool local = false;  // built by this client (which then tells the room)
    // Local spawns: hands out the first of `count` free view ids (0: none left).
    std::function<int(int count)> allocate;
};

class NetWorld {
  public:
    virtual ~NetWorld() = default;
    // Builds a networked object and numbers its views from info.view_id (a local spawn
    // first counts its views, sets info.view_count and takes info.view_id from
    // info.allocate). False when it cannot be built; `built` is the object (a recording
    // world may succeed without one).
    virtual bool spawn(SpawnInfo& info, Object** built) = 0;
    // Destroys the object whose first view is `view_id` (nothing when it is gone).
    virtual void despawn(int view_id) = 0;
    // Destroys every object this client spawned for the room (the room was left).
    virtual void despawn_all() = 0;
    // The first view id of a networked object (0 when it is none).
    virtual int view_of(const Object& object) const = 0;
    // Runs a remote call on the view `view_id`.
    virtual void deliver_rpc(int view_id, const std::string& method,
                             const std::vector<RpcArg>& args, const RpcInfo& info) = 0;
    // Hands a pose to the copy `view_id`.
    virtual void deliver_pose(int view_id, const PoseSample& pose) = 0;
    // Re-decides who drives each view: its owner while present, else the master client
    // (`present` tells whether an actor is in the room; master 0: outside a room).
    virtual void update_control(int master, const std::function<bool(int)>& present) = 0;
    // Starts loading a scene; false when there is no such scene.
    virtual bool load_scene(const std::string& name) = 0;
    // The name of the scene now active.
    virtual std::string active_scene() const = 0;
};

}  // namespace eng
