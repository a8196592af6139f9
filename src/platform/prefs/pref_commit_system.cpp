#include "platform/prefs/pref_commit_system.h"

#include "platform/prefs/sqlite_pref_store.h"

namespace eng {

void PrefCommitSystem::frame_end(Engine&) {
    store_.commit();
}

void PrefCommitSystem::commit_now() {
    store_.flush();
}

}  // namespace eng
