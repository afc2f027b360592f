// CameraManager: owns the one Camera, remembers the object that the next selected behaviour is to follow (the
// camera target) and switches behaviours by a small integer, the camera kind:
//   0 title view, 1 third-person, 2 first-person, 3 mission complete, 4 boss appearance, 5 move back to the
//   player, 6 move onto another object, 7 free orbit.
// Kinds 4, 5 and 6 clear the camera's done flag when selected; 5 and 6 start their move from the view the camera
// shows at that moment and need their target set first.
//
// A world load (on the loading thread, while the main thread draws only the loading screen) creates the camera,
// selects the first behaviour and sets the target; afterwards only the main thread uses it. No lock.
#pragma once

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraTarget.h"

class CameraManager {
public:
    static CameraManager& GetInstance();

    // A new camera (up (0, 1, 0), field of view 60, everything else 0, no behaviour) replaces the current one
    // and its behaviour.
    void CreateCamera();
    // Selects the behaviour of camera kind `kind`, built with the current target. Nothing without a camera, for
    // a kind outside 0..7, or for a kind whose behaviour the game does not have yet: the current behaviour
    // stays and the done flag is untouched.
    void ChangeAction(int kind);
    // The target of the running behaviour (it follows at once) and of the next selected one.
    void SetTarget(CameraTarget* target);
    // Forgets the target, in the manager and in the running behaviour, so that nothing points at an object of
    // a released world. The world releases call it; both world loads set a new target before anything
    // updates the behaviour.
    void ClearTarget();

    Camera* GetCamera() const { return camera_.get(); }
    CameraTarget* GetTarget() const { return target_; }

private:
    CameraManager() = default;
    ~CameraManager() = default;
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    std::shared_ptr<Camera> camera_;  // empty until CreateCamera
    CameraTarget* target_ = nullptr;  // not owned
};
