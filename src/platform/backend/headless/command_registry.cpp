/*
 * Keeps script commands in a map whose transparent comparator lets a lookup by string_view go
 * without building a std::string.
 */
#include "platform/backend/headless/command_registry.h"

namespace eng {

void CommandRegistry::add(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

const CommandRegistry::Command* CommandRegistry::find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace eng
