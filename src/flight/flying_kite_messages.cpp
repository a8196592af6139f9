// FlyingKite: the kite messages of an online room. Each is a remote call addressed to one
// kite's view and run by the method of the same name on every receiving client's copy of that
// kite. Senders and receivers sit side by side, in the order the messages are listed.
#include <algorithm>
#include <cstdio>

#include "flight/Camera_Follow.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "flight/RandomTail_Display.h"
#include "flight/Rotation_Kite_Loop.h"
#include "flight/Texture_Change.h"
#include "flight/kite_cut_detection_Online.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_transform_view.h"
#include "platform/net/network_view.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"
#include "state/online_match_state.h"

namespace {

// The run's sound manager, when the "SOUND" object is there.
Sound_Manager* sound() {
    eng::Engine* e = eng::Engine::current();
    if (!e || !e->find("SOUND")) return nullptr;
    return Sound_Manager::instance;
}

// A null camera object gives a null flyer, so the handlers that reach the flyer through CAM do
// nothing while CAM is unset.
Camera_Follow* flyer_of(eng::Object* cam) {
    return cam ? cam->get<Camera_Follow>() : nullptr;
}

}  // namespace

// The view's owner takes precedence; the stored owner only stands in while the kite has no view.
eng::NetPlayer FlyingKite::Owner() const {
    return view ? view->owner() : owner;
}

// A kite without a view reports 0, the value the online fight uses for "no opponent".
int FlyingKite::View_Id() const {
    return view ? view->view_id : 0;
}

// Without a view the message is dropped silently, so senders need no check of their own. The
// argument list must match the parameters of the handler registered under the same name, in order
// and type.
void FlyingKite::send(const char* method, eng::RpcTarget target, std::vector<eng::RpcArg> args) {
    if (view) eng::multiplayer().rpc(*view, method, target, std::move(args));
}

// The view must be set before this runs. Each string here must equal the one its sender passes to
// send(), or the message finds no handler. PatchData is bound through a lambda that hands on the
// RpcInfo, because its handler has to know who sent it.
void FlyingKite::register_messages() {
    eng::NetworkView& v = *view;
    v.on_rpc("SendMyCurrentKite", this, &FlyingKite::SendMyCurrentKite);
    v.on_rpc("SendKhech_Dhil_Data", this, &FlyingKite::SendKhech_Dhil_Data);
    v.on_rpc("PatchData", [this](const eng::RpcInfo& info, int p) { PatchData(info, p); });
    v.on_rpc("VibrateDevice", this, &FlyingKite::VibrateDevice);
    v.on_rpc("SendCurrentHealth", this, &FlyingKite::SendCurrentHealth);
    v.on_rpc("ResetMyHealth", this, &FlyingKite::ResetMyHealth);
    v.on_rpc("DeathPlayer", this, &FlyingKite::DeathPlayer);
    v.on_rpc("SendDeadData", this, &FlyingKite::SendDeadData);
    v.on_rpc("UpdateScore", this, &FlyingKite::UpdateScore);
    v.on_rpc("ResetDoori", this, &FlyingKite::ResetDoori);
    v.on_rpc("ChangeCurrentPosition", this, &FlyingKite::ChangeCurrentPosition);
    v.on_rpc("EnemyPositionDirection", this, &FlyingKite::EnemyPositionDirection);
}

// ---- SendMyCurrentKite ----

void FlyingKite::send_current_kite() {
    const int mode = country;
    // A missing or zero selection becomes kite 1. Any mode other than 1 reads the key of mode 2,
    // yet the mode itself is worn and sent unchanged: mode 3 reads the key of 2 and sends 3.
    const int index =
        std::max(1, eng::prefs().get_int(keys::Selected_Kite_MODE(mode == 1 ? 1 : 2)));
    if (textureObj)
        if (auto* looks = textureObj->get<Texture_Change>()) looks->Wear_Kite(index, mode);
    // The reel's key is built from the mode as it is, without the folding to 1 or 2 used for the
    // kite's key.
    const int reel =
        eng::prefs().get_int(std::string(keys::Selected_Reel_MODE_) + std::to_string(mode));
    const RandomTail_Display* tails = tail ? tail->get<RandomTail_Display>() : nullptr;
    // This client's copy was dressed directly above, so the message goes to the others only. A
    // kite without a tail display sends tail 0.
    send("SendMyCurrentKite", eng::RpcTarget::Others,
         {eng::RpcArg::of(index), eng::RpcArg::of(View_Id()), eng::RpcArg::of(mode),
          eng::RpcArg::of(tails ? tails->randomTail : 0), eng::RpcArg::of(reel)});
}

void FlyingKite::SendMyCurrentKite(int currentKnife, int viewId, int currentMode, int rnd_tail,
                                   int reel) {
    // The id must match this copy's view; a message meant for another kite changes nothing.
    if (viewId != View_Id()) return;
    if (textureObj)
        if (auto* looks = textureObj->get<Texture_Change>())
            looks->Wear_Kite(currentKnife, currentMode);
    if (tail)
        if (auto* tails = tail->get<RandomTail_Display>())
            tails->tailManager(rnd_tail, currentMode, currentKnife);
    if (Camera_Follow* flyer = flyer_of(CAM)) flyer->Check_Selected_Item(reel);
}

// ---- SendKhech_Dhil_Data (sent by the taps and decays of FlyingKite.cpp) ----

void FlyingKite::SendKhech_Dhil_Data(float val, std::string key) {
    // Any other key is ignored. The values land in onDhil and onKhech, which the online fight
    // reads as the opponent's strengths, apart from the Main_ pair it reads for the local kite.
    if (key == "Dhil") {
        onDhil = val;
    } else if (key == "Khech") {
        onKhech = val;
    }
}

// ---- PatchData ----

void FlyingKite::sendPatchData(int patch) {
    // The sender runs the handler as well, which is why PatchData checks whether the sender is
    // local.
    send("PatchData", eng::RpcTarget::AllBuffered, {eng::RpcArg::of(patch)});
}

void FlyingKite::PatchData(const eng::RpcInfo& info, int pathch) {
    IS_KITE_PATCH = pathch;
    // Another client started resolving a crossing: if this client is resolving one too, the
    // two crossings are one, and only one of the clients may go on.
    if (pathch == 1 && info.sender.valid() && !info.sender.is_local)
        kite_cut_detection_Online::Competing_Start(info.sender);
}

// ---- VibrateDevice ----

void FlyingKite::DoVibrate() {
    send("VibrateDevice", eng::RpcTarget::All);
}

void FlyingKite::VibrateDevice() {
    if (Camera_Follow* flyer = flyer_of(CAM)) flyer->Mobile_Vibrate();
}

// ---- SendCurrentHealth, ResetMyHealth ----

void FlyingKite::PassHealth(float health) {
    // The value is the new health, not a difference, so receiving it twice does no harm. It goes
    // to all clients, and the handler overwrites the sender's copy too.
    send("SendCurrentHealth", eng::RpcTarget::All, {eng::RpcArg::of(health)});
}

void FlyingKite::SendCurrentHealth(float health) {
    Health = health;
}

void FlyingKite::ResetHealthAfterPathc(float health) {
    // The sender's copy is left out, so a caller sets its own health itself.
    send("ResetMyHealth", eng::RpcTarget::Others, {eng::RpcArg::of(health)});
}

void FlyingKite::ResetMyHealth(float health) {
    Health = health;
}

// ---- DeathPlayer, SendDeadData ----

void FlyingKite::SendDeathData() {
    // The winner of a fight calls this on his own kite, so the owner sent is the winner and the
    // handler runs on the other clients' copies of the winner's kite.
    send("DeathPlayer", eng::RpcTarget::Others, {eng::RpcArg::of(Owner())});
}

// After a won fight this starts the re-flying countdown on the receiving client. It also sets the
// health of this copy to 0; the ResetMyHealth that the winner sends afterwards brings it back to
// 100.
void FlyingKite::DeathPlayer(eng::NetPlayer play) {
    std::printf("player : %s\n", play.nickname.c_str());
    if (play.actor != Owner().actor) return;
    Health = 0;
    if (Player_Camera* cam = Player_Camera::instance) cam->Delay_PlayerRepan();
    if (Sound_Manager* sm = sound()) sm->Bhaibhai_Sound();
}

void FlyingKite::myPlayerisDead(float health) {
    send("SendDeadData", eng::RpcTarget::Others,
         {eng::RpcArg::of(View_Id()), eng::RpcArg::of(health)});
}

// Marks this copy dead, which the countdown in Player_Camera waits for before it lets the kite fly
// again.
void FlyingKite::SendDeadData(int viewId, float health) {
    if (viewId != View_Id()) return;
    isDeath = true;
    Health = health;
}

// ---- UpdateScore ----

void FlyingKite::ScoreUpdate() {
    // The loser calls this on the winner's kite, so that the win is counted away from the client
    // that resolved the fight.
    send("UpdateScore", eng::RpcTarget::Others);
}

void FlyingKite::UpdateScore() {
    IS_Patch_Start_Dhil = IS_Patch_Start_Khech = false;
    // The total grows only on a copy with oneTimeScoreAdd set; the patch-start flags are cleared
    // and the sound is played either way.
    if (oneTimeScoreAdd) {
        Player_Camera::TotalKite_Cutting += 1;
        CutScoreAdd(Player_Camera::TotalKite_Cutting);
    }
    if (Sound_Manager* sm = sound()) sm->KaipoChe_Sound();
}

// ---- ResetDoori (sent by Reset_Kite) ----

void FlyingKite::move_root_to_slot() {
    // Moves the whole player object, while ResetDoori places only the kite. The slot is looked up
    // by owner, so it must be recorded in the match state before this runs.
    MatchState* m = MatchState::current;
    if (!m) return;
    eng::Object* launch = m->Launch_Point(m->GetPosition(Owner()));
    if (!launch) return;
    eng::Object& root = object().root();
    root.set_position(launch->position());
    root.set_rotation(launch->rotation());
}

// Puts the kite back at its owner's launch point and clears what the fight and the fall left
// behind. Without a match state or launch point the kite stays where it is, but its flags, health
// and body are still reset.
void FlyingKite::ResetDoori() {
    eng::Object* launch = nullptr;
    if (MatchState* m = MatchState::current) launch = m->Launch_Point(m->GetPosition(Owner()));
    if (launch) {
        object().set_position(launch->position());
        object().set_rotation(launch->rotation());
        // The copy's poses before the reset belong to the fall: it starts again here.
        if (auto* poses = object().get<eng::NetworkTransformView>()) poses->restart_at_current();
    }
    isDeath = false;
    IS_Patch_Start_Dhil = false;
    Health = 100;
    IS_Patch_Start_Khech = false;
    IS_KITE_PATCH = 0;
    // Gravity goes off together with the motion; left on, it would pull the kite down again from
    // the launch point.
    if (auto* rb = object().get<eng::RigidBody>()) {
        rb->stop();
        rb->set_use_gravity(false);
    }
    LFT_Thumka = RIT_Thumka = Thumka = false;
    // The strengths are the process's: the receiving player's own strengths rest too.
    rest_strengths();
    if (auto* swing = object().get_in_children<Rotation_Kite_Loop>())
        swing->object().set_local_euler({0, 0, 0});
    if (launch) object().set_euler(launch->euler());
}

// ---- ChangeCurrentPosition ----

void FlyingKite::ChangePosition() {
    // The sender has already moved its own copy of the player, so only the others need to follow.
    send("ChangeCurrentPosition", eng::RpcTarget::Others);
}

void FlyingKite::ChangeCurrentPosition() {
    move_root_to_slot();
}

// ---- EnemyPositionDirection ----

void FlyingKite::SendDirection(int value) {
    // The value is the arrow for the receiver's side, the opposite of the one the sender shows for
    // itself.
    send("EnemyPositionDirection", eng::RpcTarget::Others, {eng::RpcArg::of(value)});
}

void FlyingKite::EnemyPositionDirection(int value) {
    if (MatchState* m = MatchState::current) m->Show_AI_Hint_Arrow(value);
}
