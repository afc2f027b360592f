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

#include <optional>

#include "engine/camera/CameraTarget.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Window.h"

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
    float GetMouseSensitivity() const { return mouseSensitivity_; }
    void SetMouseSensitivity(float sensitivity) { mouseSensitivity_ = sensitivity; }
    float GetYawVelocity() const { return yawVelocity_; }

    // Keeps the eye at least 1 unit above the map's collision surface: a ray straight down from 10 units above
    // the eye that meets the surface nearer than 11 units raises the eye by the difference.
    void CheckGround();
    // The aim point: where the ray from the eye through the look-at point first meets the map's collision
    // mesh, a collidable map object or an enemy (the last two after their sphere pre-test), else 9999 units
    // along it. The eye is not moved.
    void CheckObstacle();
    // Whether the ray from `origin` along the unit `direction` passes within `radius` of `centre`; a sphere
    // behind an origin outside it is never met.
    static bool HitSphereRay(const plat::Vec3& centre, const plat::Vec3& origin, const plat::Vec3& direction,
                             float radius);

protected:
    // Everything 0 but the mouse centre, half the back-buffer size (640, 360 on the 1280x720 back buffer).
    // The sensitivity is left to the kind setter.
    ActionBase();
    ~ActionBase() = default;
    ActionBase(const ActionBase&) = default;
    ActionBase& operator=(const ActionBase&) = default;

    // The shake step with amount `amount` (0.04 here, 0.02 in the first-person view).
    void ShakeStep(Camera& camera, float amount);

    struct Angles {
        float pitch = 0.0f;  // degrees
        float yaw = 0.0f;
    };
    // The mouse turning of the following views: the cursor's offset from the mouse centre (a screen position)
    // feeds the two velocities and the cursor is put back there, unless it moved by at most one pixel on both
    // axes; the camera's angles plus the velocities times the sensitivity are the new angles, and the
    // velocities then decay by 0.7.
    Angles TurnWithMouse(const Camera& camera);
    // The cursor's offset from the mouse centre in pixels, with the cursor put back at the centre; nothing (and
    // the cursor left alone) when it moved by at most one pixel on both axes.
    std::optional<plat::Point> TakeMouseMotion();
    // The cut-scene views put the cursor at the mouse centre every frame, so that no motion piles up while the
    // scene plays and the view that follows starts still.
    void ParkCursor() const;

    struct View {
        plat::Vec3 eye;
        plat::Vec3 lookAt;
    };
    // The view of the behaviours that circle a point: the look-at point is the origin of `lookFrame`, and the eye
    // stands at `eyeOffset` from it, turned by `pitch` about x and then `yaw` about y (degrees).
    static View Circle(const plat::Matrix& lookFrame, const plat::Vec3& eyeOffset, float pitch, float yaw);
    // Makes `view` this behaviour's eye and look-at.
    void TakeView(const View& view) {
        eye_ = view.eye;
        lookAt_ = view.lookAt;
    }
    // Writes this behaviour's eye and look-at to the camera, with up (0, 1, 0).
    void ShowUpright(Camera& camera) const;
    // The amplitude jitter: each offset moves by -1, 0 or +1 times the amplitude times `scale` (two draws, x
    // first), then the amplitude decays by 0.96.
    void JitterByAmplitude(float scale);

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
