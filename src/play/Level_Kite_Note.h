// In level mode a level flies its own kite (the level number picks the design), which
// need not be the kite the player chose in the shop: the objective dialog says so, so
// the kite in the sky is not a surprise.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Text;
}  // namespace eng

class Level_Kite_Note : public eng::Behaviour {
  public:
    // The note's text; shown only when the two kites differ.
    eng::Text* Note_TXT = nullptr;

    // The note for level `level` against shop kite `selected` (a stored 0 counts as 1);
    // empty when they are the same kite.
    static std::string Note_For(int level, int selected);

    void on_start() override;
};
