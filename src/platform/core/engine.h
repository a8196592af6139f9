// The engine: clocks, the scheduler, the scenes and the one place where the order
// of a frame is written down (Engine::frame). Subsystems (physics, input, UI,
// drawing, the store) plug in as Systems and are called at their point of the frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_index.h"
#include "platform/core/game_time.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"

namespace eng {

class Engine;

// A subsystem called at fixed points of every frame.
class System {
  public:
    virtual ~System() = default;
    // After the step hooks of each physics step: integration and contact events.
    virtual void physics_step(Engine&) {}
    // Once per frame before the frame hooks: poll devices, update touch state.
    virtual void input(Engine&) {}
    // After late-frame hooks: UI layout and drawing.
    virtual void layout_and_draw(Engine&) {}
    // Last thing of a frame, after any scene change (e.g. commit the store).
    virtual void frame_end(Engine&) {}
    // After every component's quit hook (the store commits what they wrote).
    virtual void app_quit(Engine&) {}
    // A scene is about to be torn down / has just become live.
    virtual void scene_unloading(Engine&, Scene&) {}
    virtual void scene_loaded(Engine&, Scene&) {}
};

// Builds a scene's objects; runs with hooks held until the scene is activated.
using SceneBuilder = std::function<void(Scene&)>;
// Builds a template's object tree under `parent` and returns its root.
using TemplateBuilder = std::function<Object&(Scene&, Object* parent)>;

// A background scene load: progress stops at 0.9 until activation is allowed.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allow_activation = true;
    bool done = false;
    std::unique_ptr<Scene> staged;  // built, not yet live
    int frames = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run: the services record's, else the latest constructed
    // one still alive.
    static Engine* current();

    GameTime& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& rng() { return rng_; }

    // Runs one frame of `real_dt` real seconds (see engine.cpp for the order).
    void frame(double real_dt);
    // Runs n frames of 1/60 s.
    void frames(int n);

    // --- systems ---
    template <class T, class... Args>
    T& add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- scenes ---
    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    // Plain load: takes effect at the end of this frame.
    void load_scene(std::string name);
    // Loads and activates at once (start-up and tests; never from a hook).
    void load_scene_now(const std::string& name);
    // Background load; the returned handle reports progress and holds activation.
    std::shared_ptr<SceneLoad> load_scene_async(std::string name);
    Scene& active_scene() { return *active_; }
    // The scene whose objects survive loads.
    Scene& persistent_scene() { return *persistent_; }
    // Moves a root object into the persistent scene.
    void keep_on_load(Object& root);

    // --- objects ---
    // Creates an object in the active scene.
    Object& create(std::string name, Object* parent = nullptr);
    void register_template(std::string name, TemplateBuilder builder);
    bool has_template(std::string_view name) const;
    // Builds a template and wakes it as one piece (all created hooks see the whole tree).
    Object* instantiate(std::string_view name, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    // Requests destruction at the end of the frame.
    void destroy(Object& o);
    void destroy(Component& c);

    // First active object by name or path, in the active scene then the persistent one.
    Object* find(std::string_view name_or_path) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;

    // --- application events, broadcast to every live component ---
    void app_paused();
    void app_resumed();
    void app_quit();
    bool quit_requested() const { return quit_requested_; }
    // Quits and starts again in the same process, as a player closing and
    // reopening the app: the quit hooks (and the systems' quit hook, which
    // commits the save), then the active and the persistent scene are torn down
    // (every object destroyed with its hooks, its sequences and timers), the
    // clocks start again at 0 with time scale 1, the restart hooks run, and
    // `first_scene` is loaded as at start. Systems stay. Never from a hook.
    // `while_closed` runs between the tear-down and the new start: what happens while
    // the app is not running (a script moves the wall clock there).
    void restart_app(const std::string& first_scene,
                     const std::function<void()>& while_closed = {});
    // Runs at every restart_app, after the tear-down and the clocks' reset and before
    // the first scene loads: process-wide game state that a fresh process would not
    // have, and what a start builds outside the scenes.
    void add_restart_hook(std::function<void()> fn) { restart_hooks_.push_back(std::move(fn)); }
    // How many times restart_app ran.
    int restart_count() const { return restarts_; }
    void request_quit() { quit_requested_ = true; }

    // The live components, the active objects and the typed component lists, in tree
    // order, kept for the passes of a frame and the systems.
    ComponentIndex& index() { return index_; }

    // Engine internals used by Object.
    void wake_component(Component& c);
    void sleep_component(Component& c);

  private:
    void run_starts();
    template <class Fn>
    void each_live(Fn fn);
    void destroy_pending();
    void apply_scene_change();
    void tear_down(Scene& s);
    void activate(std::unique_ptr<Scene> s);
    void retire(Component& c);
    void wake_tree(Object& o);

    GameTime time_;
    Scheduler scheduler_{time_};
    Random rng_{1};
    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::string, SceneBuilder, std::less<>> scene_builders_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_load_;
    std::vector<std::shared_ptr<SceneLoad>> async_loads_;
    std::vector<Component*> pending_component_destroy_;
    // Some object may carry a destruction request: the end of the frame looks for them.
    bool objects_doomed_ = false;
    ComponentIndex index_{*this};
    bool quit_requested_ = false;
    Engine* previous_ = nullptr;
    std::vector<std::function<void()>> restart_hooks_;
    int restarts_ = 0;
};

}  // namespace eng
