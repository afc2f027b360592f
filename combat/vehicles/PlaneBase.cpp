/*
 * Builds a propeller plane from its data file, places the propellers on the body, holds the plane
 * above the ground and draws it in the main and shadow passes. The propeller frames derive from
 * the body matrix, so that matrix must be current before UpdatePropellerMatrices, and drawing uses
 * whatever frames were last built. FollowGround changes only the position and a flag, so its lift
 * shows once the body matrix is rebuilt.
 */
#include "combat/vehicles/PlaneBase.h"

#include "combat/geometry/WorldHelpers.h"
#include "combat/vehicles/PartDrawing.h"
#include "combat/vehicles/VehicleData.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/Angles.h"
#include "engine/util/FlagBits.h"
#include "platform/os/Random.h"

namespace {

constexpr float kExplosionSize = 1000.0f;
// The altitude floor's ray starts this far above the body origin.
constexpr float kFloorProbeLift = 50.0f;
constexpr float kRefPower = 0.1f;

const PartTable& MatrixTable() {
    static const PartTable table = {{"body", 0}, {"pro_01", 1}, {"pro_02", 2}, {"pro_03", 3}, {"pro_04", 4}};
    return table;
}

const PartTable& MeshTable() {
    static const PartTable table = {{"body", 0}, {"pro", 1}, {"coll", 2}};
    return table;
}

}  // namespace

PlaneBase::PlaneBase() {
    meshes_.assign(kMeshCount, nullptr);
    matrices_.assign(kMatrixCount, plat::MatrixIdentity());
    for (float& angle : propellerAngles_) angle = static_cast<float>(plat::Random() % 360);
    // Comes after the lists are sized, because the reader is handed a pointer to the mesh list,
    // and before the smoke offset is copied from a propeller offset.
    LoadData();
    // The damage smoke rises from one of the propellers.
    smokeOffset_ = propellerOffsets_[Index(plat::Random() % kPropellerCount)];
    explosionSize_ = kExplosionSize;
}

PlaneBase::~PlaneBase() = default;

void PlaneBase::Release() {}

void PlaneBase::LoadData() {
    VehicleDataFields fields;
    fields.meshWords = &PlaneDataFormat().meshWords;
    fields.meshes = &meshes_;
    fields.offsets = {
        {"pro01", &propellerOffsets_[0]},
        {"pro02", &propellerOffsets_[1]},
        {"pro03", &propellerOffsets_[2]},
        {"pro04", &propellerOffsets_[3]},
    };
    fields.height = &height_;
    fields.collisionRadius = &collisionRadius_;
    fields.sphereRadius = &sphereRadius_;
    ReadVehicleData(kPlaneDataPath, fields);
}

plat::Matrix* PlaneBase::GetMatrix(const std::string& part) { return MatrixByName(MatrixTable(), part); }

Mesh* PlaneBase::GetMesh(const std::string& part) { return MeshByName(MeshTable(), part); }

Mesh* PlaneBase::GetCollisionMesh() { return meshes_[kCollisionMesh]; }

void PlaneBase::Damage(float) {}

void PlaneBase::UpdatePropellerMatrices() {
    for (std::size_t i = 0; i < propellerAngles_.size(); ++i) {
        // The spin comes first, while the propeller is still centred on its own axis; after the
        // translation it would swing the propeller around the body's z axis.
        matrices_[kFirstPropellerMatrix + i] = plat::MatrixRotationZ(propellerAngles_[i] * kRadiansPerDegree) *
            plat::MatrixTranslation(propellerOffsets_[i]) * matrices_[kBodyMatrix];
    }
}

void PlaneBase::FollowGround() {
    // Starting above the origin lets the ray still meet ground that the plane has sunk into, up to
    // 50 deep.
    const plat::Vec3 start{position_.x, position_.y + kFloorProbeLift, position_.z};
    const plat::RayHit hit = CastOnGround(start, {0.0f, -1.0f, 0.0f});
    // Over a hole in the ground the plane keeps its height and what it knew of the ground.
    if (!hit.hit) return;
    // With a height of 3 the limit is 53: a hit at 51 means the origin is 1 above the ground and
    // is raised by 2, while a hit at 60 leaves the plane where it is.
    if (hit.distance > height_ + kFloorProbeLift) {
        ClearFlag(flags_, CharaFlag::kOnGround);
        return;
    }
    position_.y += height_ + kFloorProbeLift - hit.distance;
    SetFlag(flags_, CharaFlag::kOnGround);
}

void PlaneBase::Draw() {
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetFloat("RefPower", kRefPower);
    DrawPartMesh(matrices_[kBodyMatrix], meshes_[kBodyMesh]);
    for (std::size_t i = 0; i < propellerAngles_.size(); ++i) {
        DrawPartMesh(matrices_[kFirstPropellerMatrix + i], meshes_[kPropellerMesh]);
    }
    // The shader instance is shared, so the value is put back to keep later draws from inheriting
    // it.
    shader.SetFloat("RefPower", 0.0f);
}

void PlaneBase::DrawBroken() {}

void PlaneBase::DrawShadow() {
    DrawPartMeshShadow(matrices_[kBodyMatrix], meshes_[kBodyMesh]);
    for (std::size_t i = 0; i < propellerAngles_.size(); ++i) {
        DrawPartMeshShadow(matrices_[kFirstPropellerMatrix + i], meshes_[kPropellerMesh]);
    }
}
