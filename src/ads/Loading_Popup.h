// The native progress dialog "ads loading..." both ad managers show before a
// full-screen ad; it hides itself 1 s later (scaled time, on `owner`'s timer, so it
// is not hidden by a manager that is gone).
#pragma once

#include "platform/core/component.h"

// Shows the dialog and schedules its hiding on `owner`.
void Show_Loading_Popup(eng::Component& owner);
