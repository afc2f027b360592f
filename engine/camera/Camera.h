// Camera: the one scene camera of the running world: where the eye is, where it looks, which way is up and how
// wide the view is. It does not move by itself: each frame its current behaviour writes the view into it, and
// the world draw turns it into the device's view and projection with SetTransform. Many parts of the game read
// it (sky, boundary walls, shadow light, sound listener, aiming, hit alerts, the blur distance of explosions).
//
// Held by CameraManager through a shared pointer; made on a world's loading thread, used on the main thread
// afterwards.
#pragma once

#include <memory>

#include "engine/camera/ActionBase.h"
#include "platform/math/Vector.h"

class Camera {
public:
    // Near and far planes of every view, in world units.
    static constexpr float kNearPlane = 1.0f;
    static constexpr float kFarPlane = 1600.0f;

    // Everything 0 but up (0, 1, 0) and the field of view, 60 degrees; no behaviour.
    Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Sets the device's view (left-handed look-at from eye, look-at and up) and projection (left-handed
    // perspective: the field of view in radians, the back buffer's width over its height, never the window's,
    // near 1, far 1600). Keeps neither matrix. Nothing without a device.
    void SetTransform() const;

    const plat::Vec3& GetEye() const { return eye_; }
    void SetEye(const plat::Vec3& eye) { eye_ = eye; }
    const plat::Vec3& GetLookAt() const { return lookAt_; }
    void SetLookAt(const plat::Vec3& lookAt) { lookAt_ = lookAt; }
    const plat::Vec3& GetUp() const { return up_; }
    void SetUp(const plat::Vec3& up) { up_ = up; }
    // The unit vector from the eye toward the look-at point as the world update last recomputed it.
    const plat::Vec3& GetForward() const { return forward_; }
    void SetForward(const plat::Vec3& forward) { forward_ = forward; }
    float GetPitch() const { return pitch_; }
    void SetPitch(float degrees) { pitch_ = degrees; }
    float GetYaw() const { return yaw_; }
    void SetYaw(float degrees) { yaw_ = degrees; }
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    ActionBase* GetAction() const { return action_.get(); }
    // Replaces the behaviour; the previous one is released.
    void SetAction(std::shared_ptr<ActionBase> action) { action_ = std::move(action); }
    int GetShakeFlag() const { return shakeFlag_; }
    void SetShakeFlag(int flag) { shakeFlag_ = flag; }
    int GetDoneFlag() const { return doneFlag_; }
    void SetDoneFlag(int flag) { doneFlag_ = flag; }

    // The builders of the behaviours by camera kind (CameraManager::ChangeAction): each makes the behaviour
    // with its starting values and `target`, and makes it the camera's behaviour.
    // Kind 0: the title view.
    void SetActionTitle(CameraTarget* target);
    // Kind 1: the third-person view, mouse sensitivity 0.13.
    void SetActionNormal(CameraTarget* target);
    // Kind 2: the first-person view, mouse sensitivity 0.07.
    void SetActionFPS(CameraTarget* target);
    // Kind 3: the mission-complete view.
    void SetActionMissionComp(CameraTarget* target);
    // Kind 4: the boss's introduction.
    void SetActionBossAppearance(CameraTarget* target);
    // Kind 5: the move back to the player, set up from the view this camera shows now, before it is replaced.
    void SetActionToNowMove(CameraTarget* target);
    // Kind 6: the move onto another object, set up from the view this camera shows now, before it is replaced.
    void SetActionToTargetMove(CameraTarget* target);
    // Kind 7: the free orbit view, mouse sensitivity 0.2.
    void SetActionLookAtObject(CameraTarget* target);

private:
    plat::Vec3 eye_;
    plat::Vec3 lookAt_;
    plat::Vec3 up_{0.0f, 1.0f, 0.0f};
    plat::Vec3 forward_;
    float pitch_ = 0.0f;                  // degrees; positive raises the eye above the look-at point
    float yaw_ = 0.0f;                    // degrees about y
    float fieldOfView_ = 60.0f;           // degrees, vertical
    std::shared_ptr<ActionBase> action_;  // empty until the first behaviour is selected
    int shakeFlag_ = 0;                   // 1 while the player's gun fires: the mouse-driven views jitter
    int doneFlag_ = 0;                    // 1 once a cut-scene move has ended; the stage scripts poll it
};
