#include "map/MapObjectBase.h"

#include "combat/geometry/WorldHelpers.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/DamageSmoke.h"
#include "engine/effects/Spark.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/DataFile.h"
#include "engine/util/FlagBits.h"
#include "engine/util/SplitString.h"
#include "platform/log/Log.h"
#include "platform/mesh/GpuMesh.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// Turns an object row's keys, position and rotation into meshes and a world matrix, and bullet
// hits into sparks or dust. A concrete kind has to call AddParts before its meshes are loaded,
// because a load into a slot that does not exist is dropped. SetOnGround changes only the
// position; drawing and hit normals follow it once UpdateWorldMatrix has run again.
constexpr std::size_t kDrawSlot = 0;
constexpr std::size_t kCollisionSlot = 1;
constexpr const char* kMeshPathFile = "data/txt/mapdata/objectmeshpath.txt";
constexpr const char* kCollMeshPathFile = "data/txt/mapdata/objectcollmeshpath.txt";

// Height above the object from which the drop ray starts.
constexpr float kDropHeight = 500.0f;

// A wreck's smoke runs through its sheet over twice the frames a wreck lingers.
constexpr int kWreckSmokeRange = 2000;
constexpr float kWreckSmokeSize = 2.5f;

const PartTable& MeshTable() {
    static const PartTable table{{"center", kDrawSlot}, {"coll", kCollisionSlot}};
    return table;
}

const PartTable& MatrixTable() {
    static const PartTable table{{"center", 0}};
    return table;
}

}  // namespace

MapObjectBase::MapObjectBase() : hitDust(BulletLandingSmoke::Create()), hitSpark(CreateSpark()) {
    SetFlag(flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
}

MapObjectBase::~MapObjectBase() = default;

void MapObjectBase::Release() {}

plat::Matrix* MapObjectBase::GetMatrix(const std::string& part) { return MatrixByName(MatrixTable(), part); }

Mesh* MapObjectBase::GetMesh(const std::string& part) { return MeshByName(MeshTable(), part); }

// The size test lets a kind with fewer mesh slots answer null instead of reading past the list.
Mesh* MapObjectBase::GetCollisionMesh() { return meshes_.size() > kCollisionSlot ? meshes_[kCollisionSlot] : nullptr; }

Mesh* MapObjectBase::GetDrawMesh() { return meshes_.size() > kDrawSlot ? meshes_[kDrawSlot] : nullptr; }

void MapObjectBase::Update() {
    UpdateWorldMatrix();
    UpdateHitEffects();
}

// An override of Update has to keep calling this: otherwise the effects stand still and, after 32
// hits, further ones raise nothing.
void MapObjectBase::UpdateHitEffects() {
    if (hitDust) hitDust->Update();
    if (hitSpark) hitSpark->Update();
    hitsSinceUpdate_ = 0;
}

void MapObjectBase::EmitWreckSmoke(DamageSmoke& smoke, std::uint32_t progress) {
    smoke.Emit(GetWorldMatrix().Translation(), static_cast<int>(progress), kWreckSmokeRange, kWreckSmokeSize);
}

void MapObjectBase::LingerAndLeave(std::uint32_t& counter, std::uint32_t limit) {
    ++counter;
    if (counter < limit) return;
    counter = limit;
    if (!IsOnScreen(&GetWorldMatrix())) ClearFlag(flags, MapObjectFlag::kActive);
}

void MapObjectBase::Draw() {
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetMatrix("mW", GetWorldMatrix());
    toon.DrawMesh(GetDrawMesh());
}

void MapObjectBase::DrawShadow() {
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.SetMatrix("mW", GetWorldMatrix());
    shadow.DrawMesh(GetDrawMesh());
}

// Hit points and defence stay untouched here, so a kind that can break overrides this and calls
// SpawnHitEffect itself to keep the effect.
void MapObjectBase::OnHit(const std::string&, float, const plat::Vec3* point, const plat::Vec3*, std::int32_t face) {
    SpawnHitEffect(point, face);
}

void MapObjectBase::OnExplosion(const plat::Vec3*, float, float) {}

void MapObjectBase::SetOnGround(const plat::GpuMesh* ground) {
    const plat::Vec3 origin{position.x, position.y + kDropHeight, position.z};
    const plat::RayHit hit = plat::IntersectMesh(ground, origin, {0.0f, -1.0f, 0.0f});
    // The direction has length 1, so the distance is in world units. With y 10, offset 1 and
    // ground at 4, the ray starts at 510 and travels 506, giving 10 + 1 + 500 - 506 = 5. A second
    // call starts from 5 and gives 5 again, so the offset does not add up.
    if (hit.hit) position.y = position.y + groundOffset + kDropHeight - hit.distance;
}

void MapObjectBase::LoadMesh(const std::string& key) { LoadMeshSlot(kMeshPathFile, key, kDrawSlot); }

void MapObjectBase::LoadCollMesh(const std::string& key) { LoadMeshSlot(kCollMeshPathFile, key, kCollisionSlot); }

void MapObjectBase::LoadMeshSlot(const char* pathFile, const std::string& key, std::size_t slot) {
    ForEachPathEntry(pathFile, key, [this, slot](const std::string& path) {
        Mesh* mesh = ResourceManager::GetInstance().GetMesh(path);
        // A later entry of the same key overwrites the slot, even when its mesh is null.
        if (slot < meshes_.size()) meshes_[slot] = mesh;
    });
}

void MapObjectBase::ForEachPathEntry(const char* pathFile, const std::string& key,
                                     const std::function<void(const std::string&)>& use) {
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(pathFile, &why);
    if (!entries) {
        WarnOfDataOnce("map", std::string("no file ") + pathFile, pathFile, 0,
                       "cannot be opened (%s): map objects stay without their meshes", why.c_str());
        return;
    }
    bool found = false;
    std::vector<std::string> fields;
    for (const DataEntry& entry : *entries) {
        SplitString(fields, entry.text, ":");
        if (fields.size() < 2 || fields[0] != key) continue;
        found = true;
        use(fields[1]);
    }
    if (!found) {
        WarnOfDataOnce("map", std::string(pathFile) + " " + key, pathFile, 0,
                       "has no entry for the mesh key \"%s\": its objects stay without that mesh",
                       Printable(key).c_str());
    }
}

void MapObjectBase::UpdateWorldMatrix() { PlaceAt(position); }

void MapObjectBase::PlaceAt(const plat::Vec3& at) {
    plat::Matrix& world = GetWorldMatrix();
    // Rebuilt from the translation each time, so rotations do not accumulate over frames. The
    // object turns about its own origin, not the world's.
    world = plat::MatrixTranslation(at);
    RotateYXZ(world, rotation);
}

void MapObjectBase::SpawnHitEffect(const plat::Vec3* point, std::int32_t face) {
    if (!point || hitsSinceUpdate_ >= kMaxHitsBetweenUpdates) return;
    if (material != kMetal && material != kOther) return;
    if ((material == kMetal && !hitSpark) || (material == kOther && !hitDust)) return;
    const std::optional<plat::Vec3> normal = FaceWorldNormal(face);
    if (!normal) return;
    if (material == kMetal) {
        hitSpark->Emit(*point, *normal);
    } else {
        hitDust->Emit(*point, *normal);
    }
    // Counted only after an emission, so refused hits use up none of the 32.
    ++hitsSinceUpdate_;
}

std::optional<plat::Vec3> MapObjectBase::FaceWorldNormal(std::int32_t face) {
    const Mesh* mesh = GetDrawMesh();
    // The face comes from a ray test against the draw mesh; one from any other mesh must not index past it.
    if (!mesh || face < 0 || static_cast<std::size_t>(face) >= mesh->triangles.size()) return std::nullopt;
    const MESH_TRIANGLE& triangle = mesh->triangles[static_cast<std::size_t>(face)];
    const plat::Vec3& p0 = triangle.vertex[0].position;
    // For p0 (0,0,0), p1 (0,0,1) and p2 (1,0,0) this gives (0,1,0), straight up. Its length is
    // twice the triangle's area, hence the normalising afterwards.
    const plat::Vec3 faceNormal = plat::Cross(triangle.vertex[1].position - p0, triangle.vertex[2].position - p0);
    return plat::Normalize(plat::TransformNormal(faceNormal, GetWorldMatrix()));
}

void MapObjectBase::SetMaterial(const std::string& word) {
    static const std::map<std::string, std::int32_t> table{{"metal", kMetal}, {"other", kOther}};
    const auto found = table.find(word);
    material = found != table.end() ? found->second : kMetal;
}

// Appends rather than resets, so a second call adds slots behind the existing ones and leaves
// their indices valid.
void MapObjectBase::AddParts(int meshSlots, int matrices) {
    meshes_.insert(meshes_.end(), static_cast<std::size_t>(meshSlots), nullptr);
    matrices_.insert(matrices_.end(), static_cast<std::size_t>(matrices), plat::MatrixIdentity());
}

// Two mesh slots cover the draw and collision indices, and the one matrix is the world matrix.
NotBreakObject::NotBreakObject() { AddParts(2, 1); }
