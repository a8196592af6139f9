/*
 * Commits first, then passes the store's resulting save problem to the hook.
 */
#include "platform/prefs/pref_commit_system.h"

#include "platform/prefs/sqlite_pref_store.h"

namespace eng {

void PrefCommitSystem::frame_end(Engine&) {
    store_.commit();
    const std::string& problem = store_.save_problem();
    if (!hook_ || (problem.empty() && !told_)) return;
    hook_(problem);
    // Once this is false, healthy frames return early above.
    told_ = !problem.empty();
}

void PrefCommitSystem::commit_now() {
    store_.flush();
}

}  // namespace eng
