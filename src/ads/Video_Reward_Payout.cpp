/*
 * Reads the requested reward from the preference store and writes the payment back there: a spin
 * at once, coins at the end of a delayed sequence.
 */
#include "ads/Video_Reward_Payout.h"

#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

Video_Reward Video_Reward_Payout::Read() {
    const eng::PrefStore& p = eng::prefs();
    return {p.get_int(keys::VIDEO_REWARD_CLICK), p.get_int(keys::KITE_SCREEN_CLICK)};
}

void Video_Reward_Payout::Pay(eng::Component& owner, const Video_Reward& reward) {
    // Both tests look at the same field for different values, so at most one branch pays.
    if (reward.Coins()) eng::start_sequence(owner, Wait_Get_Reward());
    if (reward.Free_Spin())
        eng::prefs().set_int(keys::TOTAL_SPIN, eng::prefs().get_int(keys::TOTAL_SPIN) + 1);
}

eng::Task Video_Reward_Payout::Wait_Get_Reward() {
    co_await eng::wait(Coin_Delay);
    // Read the balance when paying, so coins spent or won meanwhile are kept.
    eng::prefs().set_int(keys::TOTAL_COIN,
                         eng::prefs().get_int(keys::TOTAL_COIN) + Coins_Per_Video);
}
