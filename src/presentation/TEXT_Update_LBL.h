// A label that keeps its text in step with a stored value or a game statistic. The
// name of its object chooses what it shows ("TotalCoin_TXT" shows "TOTAL_COIN",
// "KiteCut_TXT" the cuts, ...); a label with any other name is left alone.
#pragma once

#include <string>

#include "platform/core/component.h"

class TEXT_Update_LBL : public eng::Behaviour {
  public:
    // Rewrites the text on the same object every frame.
    void on_frame() override;

    // The text a label of that name shows now, or nothing for a name of no meaning here.
    static bool Text_For(const std::string& object_name, std::string* text);
    // A clock reading "MM:SS" (minutes floor(t / 60), seconds t mod 60, at least two digits each).
    static std::string Clock(float seconds);
};
