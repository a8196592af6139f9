#include "flight/Random_Environment.h"

#include "platform/core/object.h"
#include "platform/core/random.h"

void Random_Environment::on_start() {
    if (All_Obj.empty()) return;
    // Online, the match controller's environment id goes here once online matches
    // exist; until then, and whenever there is no match controller, a random one.
    eng::Random own(Dice_Seed);
    eng::Random& dice = Dice_Seed ? own : eng::random();
    chosen_ = dice.range(0, static_cast<int>(All_Obj.size()));
    if (All_Obj[chosen_]) All_Obj[chosen_]->set_active(true);
}
