// ActionBase: the base of the camera behaviours, one of which writes the camera's view every frame (the title
// view, the third-person and first-person views that follow the player's jeep, the mission-complete view and
// the cut-scene moves). Besides its own eye and look-at it carries what the rest of the game reads of the
// running behaviour: the object it follows, the aim point the player fires toward (where the view ray first
// meets the map, a collidable map object or an enemy, else 9999 units out) and the shake amplitude that nearby
// explosions, shell landings and a collapsing watch tower raise and the behaviour lets die away.
//
// Behaviours are held by the Camera through a shared pointer made with std::make_shared of the concrete class,
// whose deleter destroys the right class; the base therefore has no virtual destructor and cannot be deleted
// through. It owns nothing. Main thread only once the world has loaded.
#pragma once

#include "engine/camera/CameraTarget.h"
#include "platform/math/Vector.h"

class Camera;

class ActionBase {
public:
    // One frame of the behaviour: writes eye, look-at and the other view values it owns into the camera.
    virtual void Update(Camera& camera) = 0;
    // The firing shake of the mouse-driven views with amount 0.04: while the camera's shake flag is set, the
    // offsets jitter by -1, 0 or +1 times the amount (two draws, x first) and the camera's stored pitch drops
    // by 0.05 degrees, which shows from the next frame on; with the flag clear both offsets are 0.
    virtual void Shake(Camera& camera);

    CameraTarget* GetTarget() const { return target_; }
    void SetTarget(CameraTarget* target) { target_ = target; }
    const plat::Vec3& GetEye() const { return eye_; }
    const plat::Vec3& GetLookAt() const { return lookAt_; }
    const plat::Vec3& GetAimPoint() const { return aimPoint_; }
    float GetShakeAmplitude() const { return shakeAmplitude_; }
    void SetShakeAmplitude(float amplitude) { shakeAmplitude_ = amplitude; }
    float GetShakeOffsetX() const { return shakeOffsetX_; }
    float GetShakeOffsetY() const { return shakeOffsetY_; }

protected:
    // Everything 0 but the mouse centre, half the back-buffer size (640, 360 on the 1280x720 back buffer).
    // The sensitivity is left to the kind setter.
    ActionBase();
    ~ActionBase() = default;
    ActionBase(const ActionBase&) = default;
    ActionBase& operator=(const ActionBase&) = default;

    // The shake step with amount `amount` (0.04 here, 0.02 in the first-person view).
    void ShakeStep(Camera& camera, float amount);

    CameraTarget* target_ = nullptr;  // not owned; the followed object
    plat::Vec3 eye_;                  // world units, as this behaviour computed it
    plat::Vec3 lookAt_;
    plat::Vec3 aimPoint_;
    int mouseCentreX_ = 0;  // back-buffer pixels
    int mouseCentreY_ = 0;
    float mouseSensitivity_ = 0.0f;
    float pitchVelocity_ = 0.0f;  // accumulated mouse motion (pixels x sensitivity), damped every frame
    float yawVelocity_ = 0.0f;
    float shakeOffsetX_ = 0.0f;  // the firing jitter of this frame
    float shakeOffsetY_ = 0.0f;
    float shakeAmplitude_ = 0.0f;  // jitter from nearby blasts; set from outside, decays in the behaviour
};
