// Script commands that put a scripted client into a room and drive a match without the lobby's
// screens: connect, create or join a named room, load a scene for the whole room, hold and
// release the incoming messages, leave, quit; send an emoji, make the opponent's kite cross the
// local line, and send the app to the background and back. docs/script.md lists them.
#pragma once

namespace eng {
class CommandRegistry;
}

void register_room_commands(eng::CommandRegistry& commands);
