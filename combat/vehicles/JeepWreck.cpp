#include "combat/vehicles/JeepWreck.h"

#include "combat/interfaces/CurrentMap.h"
#include "engine/graphics/Mesh.h"
#include "engine/util/Angles.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/os/Random.h"

namespace {

constexpr float kTireGravity = 0.02f;

// The wreck lands when its origin comes within 0.6 of the ground, and is put 0.5 above it.
constexpr float kWreckProbeLift = 2.0f;
constexpr float kWreckLandingDistance = 2.6f;
constexpr float kWreckRestDistance = 2.5f;
constexpr float kWreckBounce = -0.3f;
constexpr float kWreckStopSpeed = 0.1f;

// A random whole number of tenths from -1.0 to 1.0 on each axis, drawn x, y, z.
plat::Vec3 RandomAxis() {
    plat::Vec3 axis;
    axis.x = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    axis.y = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    axis.z = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    return axis;
}

}  // namespace

JeepWreck::JeepWreck() : tumble_(plat::MatrixIdentity()) {
    for (int i = 0; i < kTireCount; ++i) tires_.push_back(std::make_unique<TIRE_INFO>());
}

void JeepWreck::Throw(const plat::Vec3& velocity, const plat::Vec3& spinAxis, float spinSpeed) {
    velocity_ = velocity;
    spinAxis_ = spinAxis;
    spinSpeed_ = spinSpeed;
}

void JeepWreck::Start(const std::array<plat::Vec3, kTireCount>& tyres, TireShifts& shifts) {
    plat::Vec3 jump;
    jump.x = static_cast<float>(plat::Random() % 31) * 0.01f;
    jump.y = static_cast<float>(plat::Random() % 21 + 30) * 0.02f;
    jump.z = static_cast<float>(plat::Random() % 31) * 0.01f;
    const plat::Vec3 axis = RandomAxis();
    const float spin = static_cast<float>(plat::Random() % 21 - 10) * 0.5f;
    Throw(jump, axis, spin);
    for (int i = 0; i < kTireCount; ++i) {
        const auto tire = static_cast<std::size_t>(i);
        tires_[tire]->detached = plat::Random() % 2;
        if (tires_[tire]->detached) DetachTire(i, tyres[tire], shifts);
    }
}

void JeepWreck::DetachTire(int index, const plat::Vec3& where, TireShifts& shifts) {
    const auto tire = static_cast<std::size_t>(index);
    TIRE_INFO& part = *tires_[tire];
    const bool left = index == 0 || index == 2;
    const bool rear = index == 2 || index == 3;
    // The left tyres fly out to the left, the rear ones backward; a right front tyre goes straight up.
    const float sideways = static_cast<float>(plat::Random() % 51) * 0.01f;
    part.velocity.x = left ? -sideways : 0.0f;
    part.velocity.y = static_cast<float>(plat::Random() % 51 + 20) * 0.01f;
    const float backward = static_cast<float>(plat::Random() % 51) * 0.01f;
    part.velocity.z = rear ? -backward : 0.0f;
    part.spinAxis = RandomAxis();
    part.tiltAngle = static_cast<float>(plat::Random() % 41 - 20);
    shifts[tire] = where;
}

void JeepWreck::Update(plat::Vec3& position, float gravity, const plat::Vec3& bodyOrigin, TireShifts& shifts) {
    position += velocity_;
    velocity_.y -= gravity;
    tumble_ = tumble_ * plat::MatrixRotationAxis(spinAxis_, spinSpeed_ * kRadiansPerDegree);
    for (std::size_t tire = 0; tire < tires_.size(); ++tire) {
        TIRE_INFO& part = *tires_[tire];
        if (!part.detached) continue;
        // Flying tyres have no ground test: they fall until the jeep is removed.
        shifts[tire] += part.velocity;
        part.velocity.y -= kTireGravity;
        part.tilt = plat::MatrixRotationAxis(part.spinAxis, part.tiltAngle * kRadiansPerDegree);
    }
    Land(position, bodyOrigin);
}

void JeepWreck::Land(plat::Vec3& position, const plat::Vec3& bodyOrigin) {
    CurrentMap* map = GetCurrentMap();
    Mesh* ground = map ? map->GetGroundMesh() : nullptr;
    if (!ground) return;
    // In the ground mesh's own coordinates: the ground matrix is not applied.
    const plat::Vec3 start = bodyOrigin + plat::Vec3{0.0f, kWreckProbeLift, 0.0f};
    const plat::RayHit hit = plat::IntersectMesh(ground->mesh.get(), start, {0.0f, -1.0f, 0.0f});
    if (!hit.hit || hit.distance >= kWreckLandingDistance) return;
    position.y += kWreckRestDistance - hit.distance;
    if (velocity_.y < 0.0f) velocity_.y *= kWreckBounce;
    if (velocity_.y > -kWreckStopSpeed && velocity_.y < kWreckStopSpeed) {
        // It lies still, keeping its last tumble.
        velocity_ = {0.0f, 0.0f, 0.0f};
        spinSpeed_ = 0.0f;
    }
}
