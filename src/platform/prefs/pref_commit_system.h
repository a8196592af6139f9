// Commits the file-backed store's pending writes at the end of every frame, after
// every hook and any scene change of that frame, so one frame is one transaction.
// Pause commits at once through commit_now(), which the app calls right after the
// engine's pause hooks (the hooks may write, e.g. the time of leaving); quit commits
// by itself after the engine's quit hooks.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace eng {

class SqlitePrefStore;

class PrefCommitSystem : public System {
  public:
    explicit PrefCommitSystem(SqlitePrefStore& store) : store_(store) {}
    // The frame's writes go to disk in one transaction.
    void frame_end(Engine&) override;
    // Commits and syncs now (pause, quit, an explicit flush).
    void commit_now();
    // After the quit hooks (they may write): commits at once, so a quit that
    // restarts in the same process (Engine::restart_app) keeps every write.
    void app_quit(Engine&) override { commit_now(); }
    // Calls `hook` with the store's save_problem() at the end of every frame it stands
    // (a scene change or restart may have taken its notice down) and once with "" when
    // saving works again, so the player is told on screen, not only in the log.
    void on_save_problem(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

  private:
    SqlitePrefStore& store_;
    std::function<void(const std::string&)> hook_;
    bool told_ = false;  // the hook last heard of a problem
};

}  // namespace eng
