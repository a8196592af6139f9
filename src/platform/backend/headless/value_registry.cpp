/*
 * Maps names to getters that run on every lookup, so a read gives the value at that moment.
 */
#include "platform/backend/headless/value_registry.h"

namespace eng {

void ValueRegistry::add(std::string name, Getter getter) {
    values_[std::move(name)] = std::move(getter);
}

std::optional<double> ValueRegistry::get(std::string_view name) const {
    // The map's transparent comparison takes the string_view without building a string.
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second();
}

std::vector<std::string> ValueRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

}  // namespace eng
