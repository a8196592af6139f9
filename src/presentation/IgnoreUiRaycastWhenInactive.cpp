/*
 * Answers from the hierarchy state, so an inactive parent blocks the touch too.
 */
#include "presentation/IgnoreUiRaycastWhenInactive.h"

#include "platform/core/object.h"

bool IgnoreUiRaycastWhenInactive::IsRaycastLocationValid() const {
    return object().active_in_hierarchy();
}
