/*
 * Compares the id as text, so no number parsing is involved.
 */
#include "online/match_properties.h"

bool is_social_id(std::string_view fb_id) {
    return !fb_id.empty() && fb_id != "0";
}
