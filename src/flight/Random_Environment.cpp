#include "flight/Random_Environment.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "state/online_match_state.h"

void Random_Environment::on_start() {
    if (All_Obj.empty()) return;
    // Online, the city of the match controller's environment id; without a controller, and
    // in every other game, a random one.
    eng::Random own(Dice_Seed);
    eng::Random& dice = Dice_Seed ? own : eng::random();
    const int count = static_cast<int>(All_Obj.size());
    if (Online_Mode && MatchState::current) {
        chosen_ = std::clamp(MatchState::current->Environment_ID, 0, count - 1);
    } else {
        chosen_ = dice.range(0, count);
    }
    if (All_Obj[chosen_]) All_Obj[chosen_]->set_active(true);
}
