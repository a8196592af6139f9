// A computer kite. Its line limit is shared by every computer kite of the process.
#pragma once

#include "platform/core/component.h"

class AI_FlyingKite : public eng::Behaviour {
public:
    // Longest line of the computer kites, in scene units.
    static float distance_Limit;
};
