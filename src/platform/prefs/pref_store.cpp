/*
 * Looks the store up in the services record on each call.
 */
#include "platform/prefs/pref_store.h"

#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"

namespace eng {

PrefStore& prefs() {
    // Static, so it keeps its values while another store is set.
    static MemoryPrefStore fallback;
    PrefStore* store = services().prefs;
    return store ? *store : fallback;
}

void set_prefs(PrefStore* store) {
    set_service(&Services::prefs, store);
}

}  // namespace eng
