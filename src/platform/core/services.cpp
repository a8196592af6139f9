#include "platform/core/services.h"

#include <utility>

namespace eng {

namespace {
// One record per process, made on first use so that a static of any other file
// may read it while being built.
Services& record() {
    static Services r;
    return r;
}
}  // namespace

const Services& services() {
    return record();
}

Services set_services(Services next) {
    return std::exchange(record(), std::move(next));
}

}  // namespace eng
