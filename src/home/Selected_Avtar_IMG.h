// The player's avatar on the raw image of its object, or, while an opponent is
// being searched (Random_Change), every avatar in turn. Other screens also read
// All_Avtar_Image as a picture set indexed from 0 (avatar i at element i - 1).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Texture;
}

class Selected_Avtar_IMG : public eng::Behaviour {
  public:
    // Element i is avatar i + 1.
    std::vector<std::shared_ptr<const eng::Texture>> All_Avtar_Image;
    // Cycle through the avatars for as long as the object is shown.
    bool Random_Change = false;
    // Index the cycle shows next.
    int TEMP_ID = 0;

    // Seconds of scaled time each avatar of the searching cycle stays.
    static constexpr double Cycle_Step = 0.25;

    // Shows the stored avatar ("Selected_Avtar_ID"); an id outside the set (the
    // 0 of a profile whose default avatar was never stored) shows avatar 1 and
    // stores nothing.
    void Show_Selected_Avatar();
    // The picture of avatar `id` (1-based), avatar 1 for an id outside the set;
    // null when the set is empty.
    std::shared_ptr<const eng::Texture> Avatar_Picture(int id) const;

    // Shows the stored avatar once.
    void on_start() override;
    // Starts the searching cycle when Random_Change is set.
    void on_enabled() override;
    // Stops the cycle; it resumes from TEMP_ID when shown again.
    void on_disabled() override;

  private:
    // One avatar every 0.25 s, TEMP_ID going round the set.
    eng::Task WaitFor_Avtar_Searching();

    eng::SequenceId cycle_ = 0;
};
