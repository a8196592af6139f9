// The run's sound manager, on the persistent object "SOUND". The first one created
// survives every scene load; copies in later scenes destroy themselves at creation.
// It also carries whether the current game is an online room, which the kite's
// fall check reads.
#pragma once

#include "platform/core/component.h"

class Sound_Manager : public eng::Behaviour {
public:
    // The kind of game last chosen.
    enum class Status { online = 0, Offline = 1 };

    // The surviving sound manager, or nullptr before the first "SOUND" object exists.
    static Sound_Manager* instance;

    // Online room or not; the home screen and the lobby set it.
    Status currentStatus = Status::Offline;

    void on_created() override;
    void on_destroyed() override;
};
