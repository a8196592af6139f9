// The game's NetWorld: networked objects are the engine's objects built from
// registered templates, calls run on NetworkView handlers, poses go to the
// NetworkTransformView of the view's object, scenes load through the engine.
#pragma once

#include <set>

#include "platform/net/net_world.h"

namespace eng {

class EngineNetWorld : public NetWorld {
  public:
    bool spawn(SpawnInfo& info, Object** built) override;
    void despawn(int view_id) override;
    void despawn_all() override;
    int view_of(const Object& object) const override;
    void deliver_rpc(int view_id, const std::string& method, const std::vector<RpcArg>& args,
                     const RpcInfo& info) override;
    void deliver_pose(int view_id, const PoseSample& pose) override;
    void update_control(int master, const std::function<bool(int)>& present) override;
    bool load_scene(const std::string& name) override;
    std::string active_scene() const override;

  private:
    std::set<int> spawned_;  // first view ids of the objects built for the room
};

}  // namespace eng
