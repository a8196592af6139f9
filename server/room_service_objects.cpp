// Remote calls, networked objects, poses, network time and room-wide scenes.
#include "server/room_service.h"

namespace srv {

using namespace eng::wire;

void RoomService::rpc(Session& s, Rpc& m) {
    ++stats_.calls;
    if (!in_room(s, Op::Rpc)) return;
    Room& room = *s.room;
    const bool buffered = m.target == Target::AllBuffered;
    const int32_t view = m.view;
    Bytes call = encode(RpcEvent{s.actor, m.view, std::move(m.method), std::move(m.args)});
    // "All" includes the sender, who has already run the call at once; the server only
    // carries it to the others.
    broadcast(room, call, s.actor);
    stats_.relayed += room.player_count() - 1;
    if (!buffered) return;
    if (!room.buffer_fits(call.size(), config_.max_buffered_bytes)) {
        fail(s, Op::Rpc, ErrorCode::TooLarge,
             "room buffer full; the call reached only present players");
        return;
    }
    room.add_buffered_call(s.actor, view, std::move(call));
}

void RoomService::instantiate(Session& s, Instantiate& m) {
    if (!in_room(s, Op::Instantiate)) return;
    Room& room = *s.room;
    // A client numbers its own objects inside its actor's block of view ids, so it
    // can use an object at once; the server only checks the block is really its own.
    const ObjectSpec& wanted = m.object;
    const int32_t block = wanted.view / kViewsPerActor;
    const int32_t slot = wanted.view % kViewsPerActor;
    if (block != s.actor || slot < 1 || slot + wanted.view_count > kViewsPerActor ||
        !room.views_free(wanted.view, wanted.view_count)) {
        fail(s, Op::Instantiate, ErrorCode::BadView, std::to_string(wanted.view));
        return;
    }
    const NetObject object{s.actor, wanted.view, wanted.view_count};
    Bytes made = encode(Instantiated{s.actor, std::move(m.object)});
    broadcast(room, made, s.actor);
    stats_.relayed += room.player_count() - 1;
    if (!room.buffer_fits(made.size(), config_.max_buffered_bytes)) {
        // The object exists for everyone present; only late joiners will miss it.
        room.add_object(object, {});
        fail(s, Op::Instantiate, ErrorCode::TooLarge,
             "room buffer full; late joiners will not see it");
        return;
    }
    room.add_object(object, std::move(made));
}

void RoomService::destroy_object(Room& room, int32_t first_view, int32_t except_actor) {
    room.remove_object(first_view);
    broadcast(room, encode(Destroyed{first_view}), except_actor);
}

void RoomService::destroy(Session& s, const Destroy& m) {
    if (!in_room(s, Op::Destroy)) return;
    Room& room = *s.room;
    const NetObject* o = room.object_with_view(m.view);
    if (!o) {
        fail(s, Op::Destroy, ErrorCode::BadView, std::to_string(m.view));
        return;
    }
    if (o->owner != s.actor && room.master() != s.actor) {
        fail(s, Op::Destroy, ErrorCode::NotAllowed, "only the owner or the master client");
        return;
    }
    // The sender has destroyed its copy already.
    destroy_object(room, o->first_view, s.actor);
}

void RoomService::destroy_player_objects(Session& s, const DestroyPlayerObjects& m) {
    if (!in_room(s, Op::DestroyPlayerObjects)) return;
    Room& room = *s.room;
    if (m.actor != s.actor && room.master() != s.actor) {
        fail(s, Op::DestroyPlayerObjects, ErrorCode::NotAllowed,
             "only the player or the master client");
        return;
    }
    for (int32_t first : room.objects_of(m.actor)) destroy_object(room, first, s.actor);
}

void RoomService::destroy_all(Session& s) {
    if (!in_room(s, Op::DestroyAll)) return;
    Room& room = *s.room;
    if (room.master() != s.actor) {
        fail(s, Op::DestroyAll, ErrorCode::NotAllowed, "only the master client");
        return;
    }
    for (int32_t first : room.objects_of(0)) destroy_object(room, first, s.actor);
    // A reload starts from nothing: the calls buffered on scene objects go too.
    room.clear_buffer();
}

void RoomService::pose(Session& s, Pose& m) {
    ++stats_.poses;
    if (!s.room) return;  // a pose in flight while leaving: nothing to say
    Room& room = *s.room;
    bool controls = false;
    const int32_t view = m.pose.view;
    if (view < kViewsPerActor) {
        controls = room.master() == s.actor;  // scene objects follow the master
    } else if (const NetObject* o = room.object_with_view(view)) {
        controls = o->owner == s.actor || (!room.member(o->owner) && room.master() == s.actor);
    }
    if (!controls) {
        ++stats_.poses_refused;
        return;
    }
    broadcast(room, encode(PoseEvent{s.actor, m.pose}), s.actor, kUnreliableChannel);
    stats_.relayed += room.player_count() - 1;
}

void RoomService::ping(Session& s, const Ping& m, double now) {
    send(s, encode(Pong{m.client_time, now}), kUnreliableChannel);
}

void RoomService::load_scene(Session& s, LoadScene& m) {
    if (!in_room(s, Op::LoadScene)) return;
    Room& room = *s.room;
    if (room.master() != s.actor) {
        fail(s, Op::LoadScene, ErrorCode::NotAllowed, "only the master client");
        return;
    }
    room.scene = m.scene;
    broadcast(room, encode(SceneLoad{s.actor, std::move(m.scene)}), s.actor);
}

}  // namespace srv
