// The options of every room the lobby opens: the creator's kites and avatar from the store,
// the match length and the ping the room list shows, the names the lobby lists, and
// close-and-clean-up on leave, so a leaver's kites and buffered calls go with him.
#pragma once

#include "platform/net/net_types.h"

// `minutes` and `ping` are 2 and 500 for matchmaking, private and friend rooms.
eng::RoomOptions match_room_options(int max_players, bool visible, int minutes, int ping);
