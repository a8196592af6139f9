#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace eng {

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Our own mapping rather than std::uniform_int_distribution, whose output
    // differs between standard libraries: seeded runs must repeat everywhere.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
    return min + static_cast<int>(gen_() % span);
}

float Random::range(float min, float max) {
    double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return static_cast<float>(min + (max - min) * u);
}

Random& random() {
    static Random fallback;
    Engine* e = Engine::current();
    return e ? e->rng() : fallback;
}

}  // namespace eng
