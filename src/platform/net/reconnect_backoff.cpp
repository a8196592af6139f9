/*
 * Works out each wait afresh from the try count: by default 0.5, 1, 2, 4, then 8 four times, then
 * -1.
 */
#include "platform/net/reconnect_backoff.h"

#include <algorithm>

namespace eng {

double ReconnectBackoff::next() {
    if (tries_ >= attempts_) return -1;
    double wait = first_;
    for (int i = 0; i < tries_ && wait < longest_; ++i) wait *= 2;
    ++tries_;
    return std::min(wait, longest_);
}

}  // namespace eng
