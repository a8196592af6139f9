// Script commands the game adds to the language (docs/script.md), beside the built-in ones:
// a command is looked up by its first word when no built-in command has that name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CommandRegistry {
  public:
    // Advances the game by that many frames of 1/60 s, as `frames N` does.
    using Advance = std::function<void(int frames)>;
    // Runs one line (`words[0]` is the command); returns "" when it held, else what failed.
    using Command =
        std::function<std::string(const std::vector<std::string>& words, const Advance& advance)>;

    // Adds or replaces a command.
    void add(std::string name, Command command);
    // The command of that name, or nullptr.
    const Command* find(std::string_view name) const;

  private:
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace eng
