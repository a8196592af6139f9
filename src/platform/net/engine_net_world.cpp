#include "platform/net/engine_net_world.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/net/network_transform_view.h"
#include "platform/net/network_view.h"

namespace eng {

namespace {

// The views of an object tree in a fixed order (depth first, own components first),
// so the owner and every copy number them alike.
void collect_views(Object& o, std::vector<NetworkView*>& out) {
    for (auto& c : o.components())
        if (auto* v = dynamic_cast<NetworkView*>(c.get())) out.push_back(v);
    for (auto& ch : o.children()) collect_views(*ch, out);
}

// Wakes a tree built while its scene was held (the engine's own wake order).
void wake(Engine& e, Object& o) {
    if (!o.active_self()) return;
    for (size_t i = 0; i < o.components().size(); ++i) e.wake_component(*o.components()[i]);
    for (size_t i = 0; i < o.children().size(); ++i) wake(e, *o.children()[i]);
}

}  // namespace

bool EngineNetWorld::spawn(SpawnInfo& info, Object** built) {
    *built = nullptr;
    Engine* e = Engine::current();
    if (!e || !e->has_template(info.template_name)) {
        std::fprintf(stderr, "net: cannot build networked object '%s' (no such template)\n",
                     info.template_name.c_str());
        return false;
    }
    // Hold the scene while building so that the views have their ids before any
    // behaviour of the object runs its first hook.
    Scene& scene = e->active_scene();
    scene.begin_build();
    Object* o = e->instantiate(info.template_name, info.position, info.rotation);
    if (!o) {
        scene.end_build();
        return false;
    }
    std::vector<NetworkView*> views;
    collect_views(*o, views);
    if (views.empty() || &views.front()->object() != o) {
        o->add<NetworkView>();
        views.clear();
        collect_views(*o, views);
    }
    if (info.local) {
        info.view_count = static_cast<int>(views.size());
        info.view_id = info.allocate ? info.allocate(info.view_count) : 0;
        if (info.view_id == 0) {
            std::fprintf(stderr, "net: no view ids left for '%s'\n", info.template_name.c_str());
            scene.end_build();
            e->destroy(*o);
            return false;
        }
    } else if (static_cast<int>(views.size()) != info.view_count) {
        std::fprintf(stderr, "net: '%s' has %zu views here but %d at its owner\n",
                     info.template_name.c_str(), views.size(), info.view_count);
    }
    // Ids only within the block the owner announced: a copy with more views than its
    // owner's (another game version) must not step on someone else's ids.
    const size_t numbered =
        std::min(views.size(), static_cast<size_t>(std::max(0, info.view_count)));
    for (size_t i = 0; i < numbered; ++i) {
        views[i]->view_id = info.view_id + static_cast<int>(i);
        views[i]->owner_actor = info.owner;
        views[i]->controller_actor = info.controller;
    }
    scene.end_build();
    if (scene.live() && !scene.building() && o->active_in_hierarchy()) wake(*e, *o);
    spawned_.insert(info.view_id);
    *built = o;
    return true;
}

void EngineNetWorld::despawn(int view_id) {
    spawned_.erase(view_id);
    NetworkView* v = NetworkView::find(view_id);
    Engine* e = Engine::current();
    if (v && e) e->destroy(v->object());
}

void EngineNetWorld::despawn_all() {
    std::set<int> all;
    all.swap(spawned_);
    for (int id : all) despawn(id);
}

int EngineNetWorld::view_of(const Object& object) const {
    if (auto* v = object.get<NetworkView>()) return v->view_id;
    return 0;
}

void EngineNetWorld::deliver_rpc(int view_id, const std::string& method,
                                 const std::vector<RpcArg>& args, const RpcInfo& info) {
    NetworkView* v = NetworkView::find(view_id);
    if (!v) {
        std::fprintf(stderr, "net: call %s for view %d, which does not exist here\n",
                     method.c_str(), view_id);
        return;
    }
    v->invoke(method, args, info);
}

void EngineNetWorld::deliver_pose(int view_id, const PoseSample& pose) {
    NetworkView* v = NetworkView::find(view_id);
    if (!v) return;  // not built yet, or gone: a pose is only worth its moment
    if (auto* t = v->object().get<NetworkTransformView>()) t->receive(pose);
}

void EngineNetWorld::update_control(int master, const std::function<bool(int)>& present) {
    NetworkView::each([&](NetworkView& v) {
        if (v.view_id == 0) return;
        if (master == 0) {
            v.controller_actor = v.owner_actor;
        } else if (v.owner_actor != 0 && present(v.owner_actor)) {
            v.controller_actor = v.owner_actor;
        } else {
            v.controller_actor = master;
        }
    });
}

bool EngineNetWorld::load_scene(const std::string& name) {
    Engine* e = Engine::current();
    if (!e || !e->has_scene(name)) {
        std::fprintf(stderr, "net: the room moved to scene '%s', which this game lacks\n",
                     name.c_str());
        return false;
    }
    e->load_scene(name);
    return true;
}

std::string EngineNetWorld::active_scene() const {
    Engine* e = Engine::current();
    return e ? e->active_scene().name() : std::string();
}

}  // namespace eng
