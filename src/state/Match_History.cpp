#include "state/Match_History.h"

#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

std::array<int, 5> Load_Match_History(const eng::PrefStore& p) {
    // A full history reads from the second slot; the sixth was never written and reads 0.
    const int first = p.get_int(keys::MATCH_RESULT(5)) <= 0 ? 1 : 2;
    std::array<int, 5> h{};
    for (int i = 0; i < 5; ++i)
        h[static_cast<size_t>(i)] = p.get_int(keys::MATCH_RESULT(first + i));
    return h;
}

void Save_Match_Result(eng::PrefStore& p, std::array<int, 5>& history, int result) {
    size_t slot = 4;
    for (size_t i = 0; i < 4; ++i)
        if (history[i] <= 0) {
            slot = i;
            break;
        }
    history[slot] = result;
    for (int k = 1; k <= 5; ++k)
        p.set_int(keys::MATCH_RESULT(k), history[static_cast<size_t>(k - 1)]);
}
