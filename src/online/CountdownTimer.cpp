/*
 * Turns the room's shared network time into the clock text and the end-of-match events. StartTimer
 * takes the match length from the room and, on the master client, sends the start moment to
 * everyone; SendStartTime stores it and arms the game-over event. From then on on_frame passes the
 * remaining seconds to tick, which draws them and raises the events. Both listener lists belong to
 * the program, not to one clock, so a listener must be removed by its id when its owner goes.
 */
#include "online/CountdownTimer.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

#include "online/match_call.h"
#include "online/match_properties.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/ui/text.h"

namespace {

struct Listeners {
    int next = 1;
    std::vector<std::pair<int, CountdownTimer::Listener>> all;
    int add(CountdownTimer::Listener fn) {
        all.emplace_back(next, std::move(fn));
        return next++;
    }
    void remove(int id) {
        std::erase_if(all, [id](const auto& p) { return p.first == id; });
    }
    // Listeners added or removed during a raise change only the next one; one removed by an
    // earlier listener still runs this time.
    void raise() {
        // A copy: a listener may remove itself while it runs.
        auto now = all;
        for (auto& [id, fn] : now) fn();
    }
};

Listeners& expired() {
    static Listeners l;
    return l;
}
Listeners& game_over() {
    static Listeners l;
    return l;
}

}  // namespace

int CountdownTimer::Add_OnCountdownTimerHasExpired(Listener fn) {
    return expired().add(std::move(fn));
}
void CountdownTimer::Remove_OnCountdownTimerHasExpired(int id) {
    expired().remove(id);
}
int CountdownTimer::Add_countdownGameOver(Listener fn) {
    return game_over().add(std::move(fn));
}
void CountdownTimer::Remove_countdownGameOver(int id) {
    game_over().remove(id);
}

std::string CountdownTimer::GetTimeFormat(float m, float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(m), static_cast<int>(s));
    return buf;
}

std::string CountdownTimer::Clock_Text(float remaining) {
    if (remaining <= 0) return {};
    // Rounding up keeps the last second at 00:01 until time runs out. With 61.2 left the total is
    // 62, shown as " 01:02". Whole hours are dropped by the second % 60.
    const int total = static_cast<int>(std::ceil(remaining));
    const float seconds = std::floor(static_cast<float>(total % 60));
    const float minutes = std::floor(static_cast<float>((total / 60) % 60));
    return " " + GetTimeFormat(minutes, seconds);
}

void CountdownTimer::on_created() {
    View = object().get<eng::NetworkView>();
    if (View) View->on_rpc(match_calls::SendStartTime.method, this, &CountdownTimer::SendStartTime);
}

void CountdownTimer::on_start() {
    if (!Text) std::clog << "Reference to 'Text' is not set. Please set a valid reference.\n";
}

void CountdownTimer::StartTimer() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // The room stores minutes: 3 gives 180 seconds.
    Countdown = static_cast<float>(
        read_property(mp.current_room().properties, room_props::currentRoomTime) * 60);
    isTimerRunning = true;
    if (mp.is_master_client() && View)
        mp.rpc(*View, match_calls::SendStartTime.method, match_calls::SendStartTime.target,
               {eng::RpcArg::of(mp.network_time())});
}

void CountdownTimer::SendStartTime(float time) {
    startTime = time;
    isTimeAssign = true;
}

float CountdownTimer::Remaining() const {
    return Countdown - static_cast<float>(eng::multiplayer().network_time() - startTime);
}

void CountdownTimer::on_frame() {
    if (isTimerRunning) tick(Remaining());
}

void CountdownTimer::tick(float remaining) {
    if (Text) Text->set_text(Clock_Text(remaining));
    // The flag falls before the listeners run, so game over is raised once for each start time
    // received.
    if (remaining <= 0 && isTimeAssign) {
        gameIsOver = true;
        isTimeAssign = false;
        game_over().raise();
    }
    // Again on every frame after the end: the clock keeps running.
    if (remaining <= 0) expired().raise();
}
