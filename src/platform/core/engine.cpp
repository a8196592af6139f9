#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/services.h"

namespace eng {

namespace {
// The engines alive, newest first through previous_: the default of the record's
// engine service.
Engine* g_latest = nullptr;
}  // namespace

Engine::Engine()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("Persistent")) {
    previous_ = g_latest;
    g_latest = this;
    active_->live_ = true;
    persistent_->live_ = true;
}

Engine::~Engine() {
    // Objects are torn down while this engine is still current, so their hooks
    // and sequence clean-up reach the right scheduler.
    tear_down(*active_);
    tear_down(*persistent_);
    active_.reset();
    persistent_.reset();
    async_loads_.clear();
    if (g_latest == this) g_latest = previous_;
    // A record naming this engine would outlive it.
    if (services().engine == this) set_service(&Services::engine, nullptr);
}

Engine* Engine::current() {
    if (Engine* e = services().engine) return e;
    return g_latest;
}

// ---------------------------------------------------------------------------
// The frame. Game behaviours rely on this exact order; change it only with the
// convention tests in tests/platform/core_frame_order_test.cpp.
// ---------------------------------------------------------------------------
void Engine::frame(double real_dt) {
    time_.begin_frame(real_dt);

    // 1. Physics steps, 0..n, to catch the step clock up with scaled time.
    //    Each: pending starts, step hooks, then integration and contact events.
    while (time_.step_due()) {
        time_.begin_step();
        run_starts();
        each_live([](Component& c) { c.on_step(); });
        for (auto& s : systems_) s->physics_step(*this);
        time_.end_step();
    }

    // 2. Input: devices polled, touches and virtual buttons updated.
    for (auto& s : systems_) s->input(*this);

    // 3. Frame hooks (components that have not started yet start first).
    run_starts();
    each_live([](Component& c) { c.on_frame(); });

    // 4. Timed sequences and repeating timers whose time has come.
    scheduler_.frame_pass();

    // 5. Late-frame hooks: cameras and followers see this frame's final poses.
    each_live([](Component& c) { c.on_late_frame(); });

    // 6. Layout and drawing.
    for (auto& s : systems_) s->layout_and_draw(*this);

    // 7. Sequences waiting for the end of the frame (screenshots see the drawn frame).
    scheduler_.end_of_frame_pass();

    // 8. Deferred destruction.
    destroy_pending();

    // 9. A requested scene change.
    apply_scene_change();

    // Last: systems that close the frame (the store commits this frame's writes).
    for (auto& s : systems_) s->frame_end(*this);
}

void Engine::frames(int n) {
    for (int i = 0; i < n; ++i) frame(1.0 / 60.0);
}

template <class Fn>
void Engine::each_live(Fn fn) {
    // A copy: the hooks of this pass may change the index's list.
    std::vector<Component*> live = index_.live();
    for (Component* c : live) {
        // A hook earlier in the pass may have switched this one off.
        if (!c->live_on_ || c->destroyed_ || !c->object_->active_in_hierarchy()) continue;
        if (!c->started_) continue;
        fn(*c);
    }
}

void Engine::run_starts() {
    // Nothing to start is the usual case; the list is copied only when a hook will run.
    const auto& now = index_.live();
    if (std::none_of(now.begin(), now.end(), [](Component* c) { return !c->started_; })) return;
    std::vector<Component*> live = now;
    for (Component* c : live) {
        if (c->started_ || !c->live_on_ || c->destroyed_) continue;
        c->started_ = true;
        c->on_start();
    }
}

void Engine::wake_component(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        c.on_created();
        // on_created may have deactivated or destroyed its own object.
        if (c.destroyed_ || !c.object_->active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.live_on_) {
        c.live_on_ = true;
        ComponentIndex::note_change();
        c.on_enabled();
    }
}

void Engine::sleep_component(Component& c) {
    if (c.live_on_) {
        c.live_on_ = false;
        ComponentIndex::note_change();
        c.on_disabled();
    }
    // Deactivating an object stops the sequences its components own.
    scheduler_.stop_all(c);
}

void Engine::wake_tree(Object& o) {
    if (!o.active_self_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) wake_component(*o.components_[i]);
    std::vector<Object*> children;
    for (auto& c : o.children_) children.push_back(c.get());
    for (Object* c : children) wake_tree(*c);
}

// ---- scenes ----

void Engine::register_scene(std::string name, SceneBuilder builder) {
    scene_builders_[std::move(name)] = std::move(builder);
}

bool Engine::has_scene(std::string_view name) const {
    return scene_builders_.find(name) != scene_builders_.end();
}

void Engine::load_scene(std::string name) {
    pending_load_ = std::move(name);
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(std::string name) {
    auto op = std::make_shared<SceneLoad>();
    op->name = std::move(name);
    async_loads_.push_back(op);
    return op;
}

static std::unique_ptr<Scene> build_scene(const SceneBuilder& b, const std::string& name) {
    auto s = std::make_unique<Scene>(name);
    s->begin_build();
    b(*s);
    s->end_build();
    return s;
}

void Engine::load_scene_now(const std::string& name) {
    auto it = scene_builders_.find(name);
    if (it == scene_builders_.end()) {
        std::fprintf(stderr, "scene '%s' is not registered\n", name.c_str());
        return;
    }
    activate(build_scene(it->second, name));
}

void Engine::apply_scene_change() {
    // Background loads: built on their first end of frame, held at 0.9 until
    // activation is allowed, then activated like a plain load.
    for (auto& op : async_loads_) {
        if (op->done) continue;
        ++op->frames;
        if (!op->staged) {
            auto it = scene_builders_.find(op->name);
            if (it == scene_builders_.end()) {
                std::fprintf(stderr, "scene '%s' is not registered\n", op->name.c_str());
                op->done = true;
                continue;
            }
            op->staged = build_scene(it->second, op->name);
            op->progress = 0.9f;
        }
    }
    for (auto& op : async_loads_) {
        if (op->done || !op->staged || !op->allow_activation) continue;
        // Activation waits for the frame after the build, so the first frame of 0.9 is seen.
        if (op->frames < 2) continue;
        op->progress = 1.0f;
        op->done = true;
        pending_load_.clear();
        activate(std::move(op->staged));
        break;
    }
    std::erase_if(async_loads_, [](const std::shared_ptr<SceneLoad>& op) { return op->done; });

    if (!pending_load_.empty()) {
        std::string name = std::move(pending_load_);
        pending_load_.clear();
        load_scene_now(name);
    }
}

void Engine::tear_down(Scene& s) {
    for (auto& sys : systems_) sys->scene_unloading(*this, s);
    s.visit([this](Object& o) {
        for (auto& c : o.components_) retire(*c);
    });
    s.roots_.clear();
    ComponentIndex::note_change();
}

void Engine::activate(std::unique_ptr<Scene> s) {
    tear_down(*active_);
    active_ = std::move(s);
    active_->live_ = true;
    ComponentIndex::note_change();
    // The builder may have asked for destructions.
    objects_doomed_ = true;
    // Snapshot: a root that moves itself to the persistent scene while waking
    // (keep_on_load) must not make the loop skip the root after it.
    std::vector<Object*> roots;
    for (auto& r : active_->roots_) roots.push_back(r.get());
    for (Object* r : roots) wake_tree(*r);
    for (auto& sys : systems_) sys->scene_loaded(*this, *active_);
}

void Engine::keep_on_load(Object& root) {
    if (root.parent()) return;  // only roots survive loads, as their own trees
    Scene* from = root.scene();
    if (from == persistent_.get() || !from) return;
    auto self = from->take_root(&root);
    if (self) persistent_->adopt_root(std::move(self));
}

// ---- objects ----

Object& Engine::create(std::string name, Object* parent) {
    Scene& s = parent && parent->scene() ? *parent->scene() : *active_;
    return s.create(std::move(name), parent);
}

void Engine::register_template(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::has_template(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

Object* Engine::instantiate(std::string_view name, Vec3 position, Quat rotation, Object* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        std::fprintf(stderr, "template '%.*s' is not registered\n", static_cast<int>(name.size()),
                     name.data());
        return nullptr;
    }
    Scene& s = parent && parent->scene() ? *parent->scene() : *active_;
    s.begin_build();
    Object& o = it->second(s, parent);
    s.end_build();
    o.set_position(position);
    o.set_rotation(rotation);
    if (s.live() && !s.building() && o.active_in_hierarchy()) wake_tree(o);
    return &o;
}

void Engine::destroy(Object& o) {
    o.destroy_requested_ = true;
    objects_doomed_ = true;
}

void Engine::destroy(Component& c) {
    if (c.destroy_requested_) return;
    c.destroy_requested_ = true;
    pending_component_destroy_.push_back(&c);
}

void Engine::retire(Component& c) {
    if (c.destroyed_) return;
    if (c.live_on_) {
        c.live_on_ = false;
        ComponentIndex::note_change();
        c.on_disabled();
    }
    if (c.created_) c.on_destroyed();
    c.destroyed_ = true;
    ComponentIndex::note_change();
    scheduler_.stop_all(c);
    scheduler_.cancel_timers(c);
}

void Engine::destroy_pending() {
    for (Component* c : pending_component_destroy_) {
        retire(*c);
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ComponentIndex::note_change();
    }
    pending_component_destroy_.clear();

    // A request lives on its object; without any made since the last look there is no
    // need to walk the scenes for them.
    if (!objects_doomed_) return;
    objects_doomed_ = false;

    // Topmost flagged objects; their subtrees go with them.
    std::vector<Object*> doomed;
    auto walk = [&doomed](Scene& sc) {
        std::function<void(Object&)> rec = [&](Object& o) {
            if (o.destroy_requested_) {
                doomed.push_back(&o);
                return;
            }
            for (auto& ch : o.children_) rec(*ch);
        };
        for (auto& r : sc.roots_) rec(*r);
    };
    walk(*active_);
    walk(*persistent_);
    for (Object* o : doomed) {
        o->visit([this](Object& x) {
            for (auto& c : x.components_) retire(*c);
        });
    }
    for (Object* o : doomed) {
        if (Object* p = o->parent_) {
            std::erase_if(p->children_,
                          [o](const std::unique_ptr<Object>& x) { return x.get() == o; });
        } else if (o->scene_) {
            o->scene_->take_root(o);  // the returned owner deletes it here
        }
        ComponentIndex::note_change();
    }
}

Object* Engine::find(std::string_view p) const {
    if (Object* o = active_->find(p)) return o;
    return persistent_->find(p);
}

Object* Engine::find_with_tag(std::string_view tag) const {
    if (Object* o = active_->find_with_tag(tag)) return o;
    return persistent_->find_with_tag(tag);
}

std::vector<Object*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    active_->find_all_with_tag(tag, out);
    persistent_->find_all_with_tag(tag, out);
    return out;
}

void Engine::app_paused() {
    each_live([](Component& c) { c.on_app_paused(); });
}
void Engine::app_resumed() {
    each_live([](Component& c) { c.on_app_resumed(); });
}
void Engine::app_quit() {
    each_live([](Component& c) { c.on_app_quit(); });
    for (auto& s : systems_) s->app_quit(*this);
}

void Engine::restart_app(const std::string& first_scene,
                         const std::function<void()>& while_closed) {
    app_quit();
    // Both scenes go, as when the process ends: every component is disabled and
    // destroyed (hooks, sequences and timers with it) before the new start.
    tear_down(*active_);
    tear_down(*persistent_);
    pending_component_destroy_.clear();  // they were retired with their scenes
    pending_load_.clear();
    async_loads_.clear();
    quit_requested_ = false;
    active_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("Persistent");
    active_->live_ = true;
    persistent_->live_ = true;
    ComponentIndex::note_change();
    ++restarts_;
    // The clocks start again before the hooks: what they build (the ad layer and its
    // real-time loads) belongs to the new run and must count on its clock.
    time_ = GameTime{};  // the scheduler keeps its reference to the same clock
    if (while_closed) while_closed();
    auto hooks = restart_hooks_;
    for (auto& fn : hooks) fn();
    load_scene_now(first_scene);
}

}  // namespace eng
