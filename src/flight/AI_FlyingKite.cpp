#include "flight/AI_FlyingKite.h"

float AI_FlyingKite::distance_Limit = 200;
