// Dresses a renderer at start by its role: the player's kite in the chosen design
// (the level's design in level mode), a computer kite in a random design of the
// other country's set, a flyer in random clothing, the spool in the chosen reel.
#pragma once

#include <vector>

#include "flight/Surface_Look.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
class MeshRenderer;
}  // namespace eng
class RandomTail_Display;

class Texture_Change : public eng::Behaviour {
  public:
    // The role, one of them set.
    bool Player_Kite = false, AI_Kite = false, Reel = false, AI_Character = false;
    // A computer kite of the AI room draws its design at random anyway.
    bool Extra_Random = false;
    // Which of this object's renderers changes (its index among them).
    int POS = 0;
    // This object's looks as found at start, written back after the change.
    std::vector<Surface_Look> mats;
    // The looks to choose from: country set 1 and country set 2.
    std::vector<Surface_Look> New_Matirial;
    std::vector<Surface_Look> New_Matirial_Mode2;
    // The computer kite's tail, chosen afresh with the design.
    RandomTail_Display* AI_Trail_Script = nullptr;
    // The extra animated part of kite 10 of country set 1.
    eng::Object* India_Kite_10_Anim = nullptr;

    // The look index (from 1) that was applied, 0 before start.
    int Applied_Index() const { return applied_; }

    void on_start() override;

    // Wears kite `index` (from 1) of country set `mode` (1, else 2), with kite 10's extra part
    // in set 1: the design another player's kite flies in.
    void Wear_Kite(int index, int mode);

  private:
    std::vector<eng::MeshRenderer*> renderers() const;
    void wear(const std::vector<Surface_Look>& list, int index);
    void show_kite_10(bool on);
    eng::Task Wait_Reel_Again(int index);

    int applied_ = 0;
};
