// The lobby's room panels of the home scene: the inside-room panel with its two card slots,
// the room browser with its create and join tabs, and the private-room panel.
#pragma once

struct HomeBuild;
class LobbyManager;

void build_room_panels(HomeBuild& b, LobbyManager& lobby);
