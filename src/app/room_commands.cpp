/*
 * Adds the script commands room, match and app. Each handler gets the words of its line, with the
 * action at index 1, and returns an empty string on success or the text of the error. A handler
 * waits by running frames through the advance callback: it makes a request of the multiplayer
 * client, then advances until the client's state shows the result or the limit is reached. Most
 * actions that do not wait still run one frame, so that their effect has begun before the next
 * script line.
 */
#include "app/room_commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flight/FlyingKite.h"
#include "flight/kite_cut_detection_Online.h"
#include "online/Player_Spawner.h"
#include "online/match_room_options.h"
#include "platform/backend/headless/command_registry.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

namespace {

using Words = std::vector<std::string>;
using Advance = eng::CommandRegistry::Advance;

// Frames a room request may take before the command fails: 30 s, as a lossy, slow link may
// lose a handshake or two and the client then tries again after a growing wait.
constexpr int kRequestSeconds = 30;
// 30 s at 60 frames a second make 1800 frames.
constexpr int kRequestFrames = kRequestSeconds * 60;

// Advances frame by frame until `done` holds; false when `frames` went by first.
template <class F>
bool advance_until(const Advance& advance, int frames, F done) {
    // The condition is tested before each frame, so nothing advances if it already holds. The
    // extra test after the loop catches a change brought by the last frame.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        advance(1);
    }
    return done();
}

// The saved player name is handed to the client before the connection is started, so it is already
// in place when the connection comes up.
std::string connect(const Advance& advance) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    mp.set_nickname(eng::prefs().get_string(keys::MAIN_Player_NAME));
    mp.connect();
    if (!advance_until(advance, kRequestFrames, [&] { return mp.connected(); }))
        return "not connected to the room service within " + std::to_string(kRequestSeconds) + " s";
    return {};
}

// The caller has checked that the name is present. Minutes are optional: "room create A 5" asks
// for 5, "room create A" for 2. A false from create_room fails at once, while a request that was
// accepted but gets no answer fails only after the full wait.
std::string create(const Words& a, const Advance& advance) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    const int minutes = a.size() > 3 ? std::atoi(a[3].c_str()) : 2;
    mp.set_automatic_scene_sync(true);
    if (!mp.create_room(a[2], match_room_options(2, false, minutes, 500)))
        return "cannot create a room now";
    if (!advance_until(advance, kRequestFrames, [&] { return mp.in_room(); }))
        return "room " + a[2] + " not created within " + std::to_string(kRequestSeconds) + " s";
    return {};
}

std::string join(const Words& a, const Advance& advance) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    mp.set_automatic_scene_sync(true);
    // The room may not exist yet: ask again every half second.
    for (int tries = 0; tries < kRequestSeconds * 2 && !mp.in_room(); ++tries) {
        mp.join_room(a[2]);
        // 60 tries of 30 frames add up to the same 1800 frames that the other requests get. The
        // result is ignored because the loop condition asks in_room again.
        advance_until(advance, 30, [&] { return mp.in_room(); });
    }
    if (!mp.in_room())
        return "room " + a[2] + " not joined within " + std::to_string(kRequestSeconds) + " s";
    return {};
}

// The number of words is part of each match, so a known action with too few or too many, such as
// "room join" without a name, falls through to the usage text.
std::string room(const Words& a, const Advance& advance) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    const std::string what = a.size() > 1 ? a[1] : "";
    if (what == "connect" && a.size() == 2) return connect(advance);
    if (what == "create" && (a.size() == 3 || a.size() == 4)) return create(a, advance);
    if (what == "join" && a.size() == 3) return join(a, advance);
    if (what == "load" && a.size() == 3) {
        if (!mp.is_master_client()) return "only the master client loads a scene for the room";
        mp.load_level(a[2]);
        advance(1);
        return {};
    }
    if (what == "hold" && a.size() == 2) {
        // No frame runs here, unlike in release, where one frame follows so that the queue is
        // running again before the next line.
        mp.set_message_queue_running(false);
        return {};
    }
    if (what == "release" && a.size() == 2) {
        mp.set_message_queue_running(true);
        advance(1);
        return {};
    }
    if (what == "leave" && a.size() == 2) {
        mp.leave_room();
        advance(1);
        return {};
    }
    if (what == "disconnect" && a.size() == 2) {
        mp.disconnect();
        advance(1);
        return {};
    }
    return "usage: room connect | create NAME [MINUTES] | join NAME | load SCENE | hold | "
           "release | leave | disconnect";
}

// The other player's kite in the room, or nullptr.
FlyingKite* opponent_kite() {
    // Goes through MatchState rather than Player_Spawner, and takes the first player object that
    // is not local and has a child at index 2.
    MatchState* m = MatchState::current;
    if (!m) return nullptr;
    for (eng::Object* p : m->all_player()) {
        const eng::NetworkView* v = p->get<eng::NetworkView>();
        if (v && !v->is_mine() && p->child(2)) return p->child(2)->get<FlyingKite>();
    }
    return nullptr;
}

std::string match(const Words& a, const Advance& advance) {
    Player_Spawner* m = Player_Spawner::instance;
    // Tested before the action, so outside a match even a misspelt action reports the missing
    // match.
    if (!m) return "no online match in this scene";
    const std::string what = a.size() > 1 ? a[1] : "";
    if (what == "emoji" && a.size() == 3) {
        m->WaitFor_SendEmoji(std::atoi(a[2].c_str()));
        advance(1);
        return {};
    }
    if (what == "cross" && a.size() == 2) {
        // What the physics does when the other kite flies into the local line, at this frame.
        FlyingKite* enemy = opponent_kite();
        kite_cut_detection_Online* cut = nullptr;
        // The loop does not stop at a hit: if several objects were local, the last one would
        // decide.
        for (eng::Object* p : m->all_player())
            if (auto* v = p->get<eng::NetworkView>(); v && v->is_mine())
                cut = p->get_in_children<kite_cut_detection_Online>();
        eng::Collider* c = enemy ? enemy->object().get<eng::Collider>() : nullptr;
        if (!cut || !c) return "no opponent kite or no local line to cross";
        // Hands the opponent's collider straight to the line's handler, so neither kite has to be
        // steered into place. The handler takes a reference, hence the check for both parts above.
        cut->Start_Patch(*c);
        advance(1);
        return {};
    }
    if (what == "kites" && a.size() == 2) {
        // Where every kite of the room stands here, for a script's log.
        for (eng::Object* p : m->all_player()) {
            const eng::Object* k = p->child(2);
            if (!k) continue;
            const eng::Vec3 at = k->position();
            std::printf("kite of %s: %.2f %.2f %.2f\n", p->name().c_str(), at.x, at.y, at.z);
        }
        return {};
    }
    return "usage: match emoji N | match cross | match kites";
}

// Needs a current engine, since the pointer is used without a test. The usage error returns before
// the advance, so a wrong line costs no frame.
std::string app(const Words& a, const Advance& advance) {
    eng::Engine* e = eng::Engine::current();
    if (a.size() == 2 && a[1] == "pause") {
        e->app_paused();
    } else if (a.size() == 2 && a[1] == "resume") {
        e->app_resumed();
    } else {
        return "usage: app pause | app resume";
    }
    advance(1);
    return {};
}

}  // namespace

void register_room_commands(eng::CommandRegistry& commands) {
    commands.add("room", room);
    commands.add("match", match);
    commands.add("app", app);
}
