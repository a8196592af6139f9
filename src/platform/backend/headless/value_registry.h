// Named game values that scripts can read ("expect value distance > 3"). The game
// registers its shared play state and flight values; the registry only reads them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ValueRegistry {
  public:
    using Getter = std::function<double()>;
    // Adds or replaces a value.
    void add(std::string name, Getter getter);
    std::optional<double> get(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Getter, std::less<>> values_;
};

}  // namespace eng
