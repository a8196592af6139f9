// Commits the file-backed store's pending writes at the end of every frame, after
// every hook and any scene change of that frame, so one frame is one transaction.
// Pause and quit commit at once through commit_now(), which the app calls right after
// the engine's pause and quit hooks (the hooks may write, e.g. the time of leaving).
#pragma once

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

  private:
    SqlitePrefStore& store_;
};

}  // namespace eng
