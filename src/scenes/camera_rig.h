// The player's camera rig, the same in every play scene: the camera at the flyer's eyes over
// the own roof, its lens on a child, the flyer's hand where the line starts, and the spool in
// that hand, which the camera turns while line goes out or comes in.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng
class Player_Camera;

struct CameraRig {
    Player_Camera& camera;  // on "Player_Camera"
    eng::Object& hand;      // "LinePoint1"
    eng::Object& spool;     // "Firki_Obj"
};

// Builds the rig into `s`; the camera is handed the spool, not yet a line or a kite.
CameraRig build_camera_rig(eng::Scene& s);
