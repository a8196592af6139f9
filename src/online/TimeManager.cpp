/*
 * Stamps the match start on the master client, publishes it to the room, and recomputes the time
 * left on each step. It works from network time and does not add up step lengths, so uneven steps
 * cause no drift.
 */
#include "online/TimeManager.h"

#include <iostream>

#include "online/match_properties.h"
#include "platform/net/multiplayer_client.h"

float TimeManager::Time_Left(int round_duration, float reference, double now) {
    return static_cast<float>(round_duration - (now - reference));
}

void TimeManager::on_created() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    RoundDuration = read_property(mp.current_room().properties, room_props::currentRoomTime);
    if (mp.is_master_client()) {
        m_Refrence = static_cast<float>(mp.network_time());
        eng::NetProperties change;
        put_property(change, room_props::RoomTime, m_Refrence);
        mp.set_room_properties(change);
    }
}

void TimeManager::on_step() {
    const float left = Time_Left(RoundDuration, m_Refrence, eng::multiplayer().network_time());
    // Compares whole parts, so 5.9 and then 5.2 log a single 5.
    if (static_cast<int>(left) != logged_) {
        logged_ = static_cast<int>(left);
        std::clog << "Time  : " << logged_ << "\n";
    }
    currentTime = left > 0.001f ? left : 0;
}
