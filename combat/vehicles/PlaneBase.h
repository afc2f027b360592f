// PlaneBase: the propeller plane. A body with four propellers that spin about their own axes, kept at least its
// height above the ground below it; it has no gun and no bullet pool. The plane does nothing by itself: its
// behaviour states build the body matrix from the position and rotation, move it, spin the propellers through
// the propeller angles, and call UpdatePropellerMatrices and FollowGround every frame.
//
// All quantities are per frame; angles are in degrees. Part frames are row-vector matrices (left factor first).
// A part-mesh slot that the data file leaves empty stays null: drawing it and ray tests on it do nothing.
// Made on a world's loading thread or, for a stage script's enemies, on the main thread; updated and drawn on
// the main thread only; no lock. The constructor draws five random numbers from the calling thread's generator:
// the four propeller angles, then the propeller the damage smoke rises from.
#pragma once

#include "combat/vehicles/CharaBase.h"
#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <array>
#include <string>

class PlaneBase : public CharaBase {
public:
    static constexpr int kPropellerCount = 4;
    // The part matrices (the body, then propellers 1 to 4) and part meshes by index.
    enum MatrixIndex { kBodyMatrix = 0, kFirstPropellerMatrix = 1, kMatrixCount = 5 };
    enum MeshIndex { kBodyMesh = 0, kPropellerMesh = 1, kCollisionMesh = 2, kMeshCount = 3 };

    // Random propeller angles, then the meshes, the propeller offsets, height and radii from
    // data/txt/vehicledata/PlaneData.txt, the damage smoke at a random propeller, explosion size 1000.
    PlaneBase();
    ~PlaneBase() override;

    // Nothing to release.
    void Release() override;

    // "body", "pro_01" to "pro_04"; part 0 for any other name (also "pro01", the data file's spelling).
    plat::Matrix* GetMatrix(const std::string& part) override;
    // "body", "pro", "coll"; part 0 for any other name.
    Mesh* GetMesh(const std::string& part) override;
    // Part mesh 2 ("coll"); null when the data file left it empty.
    Mesh* GetCollisionMesh() override;

    // In every destruction state (a wreck keeps its intact meshes): the body and the four propellers.
    void Draw() override;
    // A plane has no broken parts.
    void DrawBroken() override;
    // Into the shadow map, in every destruction state.
    void DrawShadow() override;
    // Hit points are taken off by the bullets themselves.
    void Damage(float power) override;

    // Places each propeller on the body: spun by its angle about its own z axis, moved to its offset.
    void UpdatePropellerMatrices();
    // The altitude floor: a ray from 50 above straight down onto the ground mesh lifts the plane to its height
    // above the hit and sets the on-ground flag, or, when the hit is further below, clears the flag. A miss
    // changes nothing.
    void FollowGround();

    // Reads the plane's data file into the meshes, the propeller offsets, height and radii.
    void LoadData();

    // Propellers are numbered 0 to 3 here (the data file's "pro01" to "pro04").
    float GetPropellerAngle(int propeller) const { return propellerAngles_[Index(propeller)]; }
    void SetPropellerAngle(int propeller, float degrees) { propellerAngles_[Index(propeller)] = degrees; }
    const plat::Vec3& GetPropellerOffset(int propeller) const { return propellerOffsets_[Index(propeller)]; }
    float GetPropellerSpinSpeed() const { return propellerSpinSpeed_; }
    void SetPropellerSpinSpeed(float degrees) { propellerSpinSpeed_ = degrees; }
    float GetPitchSpeed() const { return pitchSpeed_; }
    void SetPitchSpeed(float degrees) { pitchSpeed_ = degrees; }
    float GetRollSpeed() const { return rollSpeed_; }
    void SetRollSpeed(float degrees) { rollSpeed_ = degrees; }
    const plat::Matrix& GetPartMatrix(std::size_t index) const { return matrices_[index]; }
    plat::Matrix& PartMatrix(std::size_t index) { return matrices_[index]; }

private:
    static std::size_t Index(int propeller) { return static_cast<std::size_t>(propeller); }

    std::array<plat::Vec3, kPropellerCount> propellerOffsets_{};  // "pro01" to "pro04", in the body frame
    std::array<float, kPropellerCount> propellerAngles_{};        // spin about each propeller's own z axis
    float propellerSpinSpeed_ = 0.0f;                             // added to every angle by the states
    float pitchSpeed_ = 0.0f;                                     // turns the nose in flight and in the fall
    float rollSpeed_ = 0.0f;                                      // rolls the falling wreck
};
