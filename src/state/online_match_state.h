// What the kites and the play controller need of the online match's controller: the launch
// points, the players' objects, the scenery variant, the hint toward the opponent and the way
// out of the room. The controller (`Player_Spawner`) derives from this and publishes itself in
// `current` while it lives, so the kites, which sit below the online folder, never include it.
#pragma once

#include <vector>

#include "platform/net/net_player.h"

namespace eng {
class Object;
}

class MatchState {
  public:
    // The online match's controller while one lives, else nullptr.
    static inline MatchState* current = nullptr;

    // The launch points of the room, by slot (the "Position" property).
    std::vector<eng::Object*> Player_POS;
    // Spawn point index the local kite took.
    int Span_ID = 0;
    // The local player's scenery variant ("Environ_id").
    int Environment_ID = 0;

    // The root objects of the room's players' kites, as "getPlayer" collected them; objects
    // that have gone since (a player left) are left out.
    virtual std::vector<eng::Object*> all_player() const = 0;
    // Points toward the opponent for a few seconds: arrow 1 when `val` is non-zero, else 0.
    virtual void Show_AI_Hint_Arrow(int val) = 0;
    // Leaves the room on the way home, taking the local player's kite with it.
    virtual void Leave_Match() = 0;

    // The players' match properties the kites read and write ("score", "Country",
    // "Position"), through the room's own accessors.
    virtual void SetScore(const eng::NetPlayer& player, int score) = 0;
    virtual void SetCounty(const eng::NetPlayer& player, int country) = 0;
    virtual void SetPosition(const eng::NetPlayer& player, int position) = 0;
    virtual int GetPosition(const eng::NetPlayer& player) const = 0;
    // The launch point of slot `position`, or nullptr when the room has none there.
    eng::Object* Launch_Point(int position) const {
        if (position < 0 || position >= static_cast<int>(Player_POS.size())) return nullptr;
        return Player_POS[static_cast<size_t>(position)];
    }

  protected:
    ~MatchState() = default;
};
