// JeepWreck: what a destroyed jeep does. The wreck jumps, tumbles about a random axis and falls under the
// jeep's gravity until it lands, bounces at three tenths and lies still keeping its last tumble; each tyre comes
// off with an even chance and flies out from where it was under its own gravity (0.02), with no ground test.
// Random numbers come from the calling thread's generator in the order written at each operation.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <array>
#include <memory>
#include <vector>

// One tyre as a loose part of a wreck.
struct TIRE_INFO {
    plat::Vec3 velocity;     // world units per frame
    plat::Vec3 spinAxis;     // the axis of its fixed tilt
    plat::Matrix tilt;       // identity at creation
    int detached = 0;        // 1 once it has come off the wreck
    float tiltAngle = 0.0f;  // degrees about the spin axis
};

class JeepWreck {
public:
    static constexpr int kTireCount = 4;
    using TireShifts = std::array<plat::Vec3, kTireCount>;

    // Still, untumbled, with four attached tyres.
    JeepWreck();

    // The jump and the tumble (drawn x, y, z of the jump, the axis, the spin speed), then each tyre in turn:
    // whether it comes off and, if it does, its flight. A detached tyre's shift becomes its world position
    // `tyres[i]`.
    void Start(const std::array<plat::Vec3, kTireCount>& tyres, TireShifts& shifts);
    // Sets the jump, the tumble axis and the spin speed (degrees per frame).
    void Throw(const plat::Vec3& velocity, const plat::Vec3& spinAxis, float spinSpeed);
    // One frame: `position` moves by the jump, which `gravity` pulls down; the tumble turns; the flying tyres
    // move their shifts; then the landing test from `bodyOrigin` against the current map's ground mesh.
    void Update(plat::Vec3& position, float gravity, const plat::Vec3& bodyOrigin, TireShifts& shifts);

    const plat::Vec3& GetVelocity() const { return velocity_; }
    float GetSpinSpeed() const { return spinSpeed_; }
    const plat::Matrix& GetTumble() const { return tumble_; }
    const std::vector<std::unique_ptr<TIRE_INFO>>& GetTires() const { return tires_; }

private:
    void DetachTire(int tire, const plat::Vec3& where, TireShifts& shifts);
    void Land(plat::Vec3& position, const plat::Vec3& bodyOrigin);

    plat::Vec3 velocity_;
    plat::Vec3 spinAxis_;
    plat::Matrix tumble_;  // identity while intact
    float spinSpeed_ = 0.0f;
    std::vector<std::unique_ptr<TIRE_INFO>> tires_;
};
