#include "platform/prefs/pref_store.h"

#include "platform/prefs/memory_pref_store.h"

namespace eng {

namespace {
PrefStore* g_store = nullptr;
}

PrefStore& prefs() {
    static MemoryPrefStore fallback;
    return g_store ? *g_store : fallback;
}

void set_prefs(PrefStore* store) {
    g_store = store;
}

}  // namespace eng
