/*
 * Supplies the steps from which the concrete views build a frame: turning mouse motion into
 * angles, jittering offsets, placing an eye around a point, lifting it off the ground and finding
 * the aim point. The steps pass results through shared members, so their order matters: ShakeStep
 * overwrites the offsets that JitterByAmplitude then adds to, and CheckGround may move the eye
 * from which CheckObstacle casts its ray.
 */
#include "engine/camera/ActionBase.h"
#include "engine/util/Angles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraWorld.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/math/Matrix.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/os/Cursor.h"
#include "platform/os/Random.h"

namespace {

constexpr float kNothingInView = 9999.0f;
constexpr float kVelocityDecay = 0.7f;
constexpr float kAmplitudeDecay = 0.96f;
// The ground probe starts this far above the eye; a surface nearer than kGroundClearance below the probe's start
// lifts the eye to 1 unit above it.
constexpr float kGroundProbeRise = 10.0f;
constexpr float kGroundClearance = 11.0f;

const plat::GpuMesh* RayMesh(const Mesh* mesh) { return mesh ? mesh->mesh.get() : nullptr; }

// -1, 0 or +1.
float RandomUnitStep() { return static_cast<float>(plat::Random() % 3 - 1); }

}  // namespace

ActionBase::ActionBase() {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    // Read once, so the present parameters must be set before a behaviour is constructed.
    mouseCentreX_ = static_cast<int>(present.backBufferWidth / 2);
    mouseCentreY_ = static_cast<int>(present.backBufferHeight / 2);
}

void ActionBase::Shake(Camera& camera) { ShakeStep(camera, 0.04f); }

void ActionBase::ShakeStep(Camera& camera, float amount) {
    // Cleared before the flag test, so that JitterByAmplitude starts from 0 each frame instead of
    // piling onto the last frame's offsets.
    shakeOffsetX_ = 0.0f;
    shakeOffsetY_ = 0.0f;
    if (camera.GetShakeFlag() == 0) return;
    shakeOffsetX_ = RandomUnitStep() * amount;
    shakeOffsetY_ = RandomUnitStep() * amount;
    // The drop accumulates: 20 shaken frames take 1 degree off the stored pitch, from which the
    // next TurnWithMouse starts.
    camera.SetPitch(camera.GetPitch() - 0.05f);
}

std::optional<plat::Point> ActionBase::TakeMouseMotion() {
    const plat::Point cursor = plat::GetCursorPosition();
    const plat::Point motion{cursor.x - mouseCentreX_, cursor.y - mouseCentreY_};
    // An offset of (1, -1) is ignored and (2, 0) counts. The cursor stays where it is on this
    // path, so slow one-pixel motion adds up over frames until it passes the threshold.
    if (std::abs(motion.x) <= 1 && std::abs(motion.y) <= 1) return std::nullopt;
    ParkCursor();
    return motion;
}

void ActionBase::ParkCursor() const { plat::SetCursorPosition({mouseCentreX_, mouseCentreY_}); }

ActionBase::View ActionBase::Circle(const plat::Matrix& lookFrame, const plat::Vec3& eyeOffset, float pitch,
                                    float yaw) {
    // The offset is applied before the rotations, which therefore swing the eye round the origin:
    // (0, 0, -6.2) with pitch 0 and yaw 180 becomes (0, 0, 6.2).
    const plat::Matrix eyeFrame = plat::MatrixTranslation(eyeOffset) *
        plat::MatrixRotationX(pitch * kRadiansPerDegree) * plat::MatrixRotationY(yaw * kRadiansPerDegree);
    // Only the frame's origin is used, so a turning target moves the looked-at point but does not
    // swing the eye round it.
    const plat::Vec3 lookAt = lookFrame.Translation();
    return {eyeFrame.Translation() + lookAt, lookAt};
}

void ActionBase::ShowUpright(Camera& camera) const {
    camera.SetEye(eye_);
    camera.SetLookAt(lookAt_);
    camera.SetUp({0.0f, 1.0f, 0.0f});
}

ActionBase::Angles ActionBase::TurnWithMouse(const Camera& camera) {
    if (const std::optional<plat::Point> motion = TakeMouseMotion()) {
        // Sensitivity enters twice, here and where the velocity is added to the angle: 10 pixels
        // at 0.13 add 1.3 to the velocity and 0.169 degrees to this frame's turn.
        pitchVelocity_ += static_cast<float>(motion->y) * mouseSensitivity_;
        yawVelocity_ += static_cast<float>(motion->x) * mouseSensitivity_;
    }
    const Angles angles{camera.GetPitch() + pitchVelocity_ * mouseSensitivity_,
                        camera.GetYaw() + yawVelocity_ * mouseSensitivity_};
    // Decaying after use lets the view coast: one burst of motion turns it by 1 + 0.7 + 0.49 +
    // ..., about 3.3 times its first step.
    pitchVelocity_ *= kVelocityDecay;
    yawVelocity_ *= kVelocityDecay;
    return angles;
}

void ActionBase::JitterByAmplitude(float scale) {
    shakeOffsetX_ += shakeAmplitude_ * RandomUnitStep() * scale;
    shakeOffsetY_ += shakeAmplitude_ * RandomUnitStep() * scale;
    // Halves the amplitude in about 17 frames.
    shakeAmplitude_ *= kAmplitudeDecay;
}

void ActionBase::CheckGround() {
    const CameraWorld* world = GetCameraWorld();
    if (!world) return;
    const plat::Vec3 start{eye_.x, eye_.y + kGroundProbeRise, eye_.z};
    const plat::RayHit hit = plat::IntersectMesh(RayMesh(world->GetCollisionMesh()), start, {0.0f, -1.0f, 0.0f});
    // A surface 8 below the probe's start lies 2 above the eye, so the eye rises by 3 and ends 1
    // above it.
    if (hit.hit && hit.distance < kGroundClearance) eye_.y += kGroundClearance - hit.distance;
}

void ActionBase::CheckObstacle() {
    const plat::Vec3 direction = plat::Normalize(lookAt_ - eye_);
    float best = kNothingInView;
    if (const CameraWorld* world = GetCameraWorld()) {
        const plat::RayHit hit = plat::IntersectMesh(RayMesh(world->GetCollisionMesh()), eye_, direction);
        if (hit.hit) best = hit.distance;
        world->ForEachObstacle([&](CameraTarget& obstacle) {
            const plat::Matrix& frame = obstacle.GetWorldMatrix();
            // The sphere test spares objects far from the ray the matrix inverse and the mesh
            // test.
            if (!HitSphereRay(frame.Translation(), eye_, direction, obstacle.GetSphereRadius())) return;
            plat::Matrix toObject;
            // A frame that cannot be inverted (a part squashed flat) has no inside to test.
            if (!plat::MatrixInverse(frame, toObject)) return;
            // The ray is taken into the object's space rather than the mesh into the world's. The
            // direction is not normalised again, so its length carries any scale of the frame.
            const plat::RayHit objectHit =
                plat::IntersectMesh(RayMesh(obstacle.GetCollisionMesh()), plat::TransformCoord(eye_, toObject),
                                    plat::TransformNormal(direction, toObject));
            if (objectHit.hit) best = std::min(best, objectHit.distance);
        });
    }
    aimPoint_ = eye_ + direction * best;
}

bool ActionBase::HitSphereRay(const plat::Vec3& centre, const plat::Vec3& origin, const plat::Vec3& direction,
                              float radius) {
    const plat::Vec3 toCentre = centre - origin;
    const float distance = plat::Length(toCentre);
    const float cosine = plat::Dot(direction, plat::Normalize(toCentre));
    // With the origin inside the sphere, a centre behind it still counts, since the ray starts
    // within the radius.
    if (cosine < 0.0f && distance > radius) return false;
    // The projection of the centre onto the ray; Pythagoras then gives the centre's distance from
    // the line. For a centre at (6, 0, 8) and a ray along z, distance 10 and cosine 0.8 give 8
    // along and 6 aside, so radius 5 misses and 7 hits.
    const float along = distance * cosine;
    // Rounding can take the difference a hair below 0 for a ray straight through the centre.
    const float lineDistance = std::sqrt(std::max(distance * distance - along * along, 0.0f));
    return lineDistance <= radius;
}
