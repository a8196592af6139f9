// Shows the flag object of the player's country and hides the other, once, when it
// starts. Any country other than 1 shows the second flag.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace eng {
class Object;
}

class Selected_Country_Flag : public eng::Behaviour {
  public:
    // Element 0: the flag of country 1; element 1: the flag of country 2.
    std::vector<eng::Object*> Ind_Pak_Flag;

    // Shows the flag of the stored country and hides the other.
    void Apply_Flag();

    // Applies the flag once.
    void on_start() override;
};
