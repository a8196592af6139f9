// Whether a lobby row or card stands for a real room and player or for the AI room.
#pragma once

enum class Mode { online = 0, offline = 1 };
