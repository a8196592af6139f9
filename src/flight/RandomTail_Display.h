// Shows one of a kite's tails, placed where it fits the kite's bottom corner. The
// player's tail follows the chosen kite; a computer kite's tail is drawn at random.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
}

class RandomTail_Display : public eng::Behaviour {
  public:
    // The tails to choose from (children of this object).
    std::vector<eng::Object*> All_Tail_Obj;
    // This is the tail of a computer kite.
    bool AI_Trail = false;
    // Index of the tail chosen when created.
    int randomTail = 0;
    // The kite number the tail was placed for.
    int Player_Selected_Kite = 0;

    // Shows tail `tailNumber` (online rooms; a random one otherwise) and places it for
    // kite `kite` of country set `Mode_Id`.
    void tailManager(int tailNumber, int Mode_Id, int kite);
    // Local position of the tail for a kite number, by table A or B.
    static eng::Vec3 Tail_Position(int kite, bool table_a);
    // The tail shown now, or -1.
    int Shown_Tail() const;

    void on_created() override;

  private:
    void hide_all();
};
