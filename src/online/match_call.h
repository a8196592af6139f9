// The remote calls of the online match, sent through the match controller's networked
// object (the match clock shares it): each method name with the clients it goes to.
// The kites' own calls are sent through each kite's view and are not listed here.
#pragma once

#include "platform/net/net_types.h"

struct MatchCall {
    const char* method;
    eng::RpcTarget target;
};

namespace match_calls {

// No arguments. Collects the kites, resets every score and starts the clock; buffered so a
// player whose kite spawns later still collects the kites that came before his.
inline constexpr MatchCall getPlayer{"getPlayer", eng::RpcTarget::AllBuffered};
// float network time. The master's clock start, which both clocks count from.
inline constexpr MatchCall SendStartTime{"SendStartTime", eng::RpcTarget::All};
// int emoji index. The sender's emoji, shown over his line on the other phone.
inline constexpr MatchCall SendEmoji_Other{"SendEmoji_Other", eng::RpcTarget::Others};
// string requester's nickname. Asks the other player for a rematch.
inline constexpr MatchCall WantToPlayAgain{"WantToPlayAgain", eng::RpcTarget::Others};
// float wait (10, unused by the receiver). Starts the answer timer on both phones, buffered
// so the timer still starts for a player who arrives after the question.
inline constexpr MatchCall WaitingTimeConfirmation{"WaitingTimeConfirmation",
                                                   eng::RpcTarget::AllBuffered};
// string answering nickname, bool accepted. The answer, or a refusal when the timer ran out.
inline constexpr MatchCall SendBackConfirmation{"SendBackConfirmation", eng::RpcTarget::Others};
// No arguments. Everyone hears it; only the master client reloads the room.
inline constexpr MatchCall RestartGameON{"RestartGameON", eng::RpcTarget::All};
// string scene, always "Loading". Only the master loads it, and the room's scene sync brings
// the other client along.
inline constexpr MatchCall LoadMyScene{"LoadMyScene", eng::RpcTarget::All};
// No arguments. The sender's app went to the background: wait, and hold the clock.
inline constexpr MatchCall PauseGame{"PauseGame", eng::RpcTarget::Others};
// No arguments. The sender is back: everyone drops the overlay and runs the clock again.
inline constexpr MatchCall ResumeGame{"ResumeGame", eng::RpcTarget::All};

}  // namespace match_calls
