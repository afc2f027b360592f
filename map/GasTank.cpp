/*
 * Lets bullet holes drain a tank's hit points until it bursts, then stages the wreck's explosions.
 * OnHit only adds holes; Update does the rest, with BurnHoles taking one point per hole and Break
 * starting the first explosion at 0 or below. From then on lingerCounter_ times both the later
 * explosions and the wreck's departure, so the order of the steps in Update matters.
 */
#include "map/GasTank.h"

#include "engine/effects/DamageSmoke.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/effects/GasTankFire.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/FlagBits.h"

#include <limits>

namespace {

constexpr const char* kBrokenMeshPath = "data/map/object/GasTank_break.x";
constexpr const char* kEnemyTag = "enemy";

}  // namespace

GasTank::GasTank() {
    brokenMesh_ = ResourceManager::GetInstance().GetMesh(kBrokenMeshPath);
    AddParts(2, 1);
    // The slots exist from the start but hold null: HasBroken reads slot 0, and SpawnExplosion
    // fills them by index.
    explosions_.resize(kExplosionCount);
    hitPoints = kHitPoints;
}

GasTank::~GasTank() {
    explosions_.clear();
    holes_.clear();
    damageSmoke_.reset();
}

void GasTank::Release() {
    explosions_.clear();
    holes_.clear();
}

void GasTank::OnHit(const std::string& tag, float, const plat::Vec3* point, const plat::Vec3*, std::int32_t face) {
    if (HasBroken() || tag == kEnemyTag || !point) return;
    const std::optional<plat::Vec3> normal = FaceWorldNormal(face);
    if (!normal) return;
    auto hole = std::make_shared<GAS_TANK_FIRE_INFO>();
    hole->fire = std::make_shared<GasTankFire>();
    hole->point = *point;
    hole->normal = *normal;
    hole->fire->Emit(hole->point, hole->normal);
    holes_.push_back(hole);
}

void GasTank::Update() {
    UpdateWorldMatrix();
    for (const std::shared_ptr<DeadExplotion>& explosion : explosions_) {
        if (explosion) explosion->Update();
    }
    BurnHoles();
    if (damageSmoke_) {
        damageSmoke_->Update();
        EmitWreckSmoke(*damageSmoke_, lingerCounter_);
        // Break runs below this block, and the counter has moved on by the next frame, so its 0 is
        // not met here again. Counts 10 and 20 start the second and third explosions; later
        // multiples find none left.
        if (lingerCounter_ % kExplosionInterval == 0) SpawnExplosion();
    }
    // The flag keeps the break from repeating, since the hit points stay at or below 0.
    if (hitPoints <= 0 && !CheckFlag(flags, MapObjectFlag::kBroken)) Break();
    if (CheckFlag(flags, MapObjectFlag::kBroken) && CheckFlag(flags, MapObjectFlag::kActive)) {
        LingerAndLeave(lingerCounter_, kLingerFrames);
    }
}

// The holes burn on after the break, without flames; the hit points stop at their lowest value instead of
// wrapping round to a full tank.
void GasTank::BurnHoles() {
    const bool standing = !CheckFlag(flags, MapObjectFlag::kBroken);
    // Five holes take 5 points a frame, so a full tank of 1000 reaches 0 after 200 frames.
    for (const std::shared_ptr<GAS_TANK_FIRE_INFO>& hole : holes_) {
        hole->fire->Update();
        if (hitPoints > std::numeric_limits<std::int16_t>::min()) --hitPoints;
        if (standing) {
            hole->fire->Emit(hole->point, hole->normal);
            hole->fire->Emit(hole->point, hole->normal);
        }
    }
}

void GasTank::Break() {
    lingerCounter_ = 0;
    SpawnExplosion();
    meshes_[0] = brokenMesh_;
    SetFlag(flags, MapObjectFlag::kBroken);
    ClearFlag(flags, MapObjectFlag::kCollidable);
}

void GasTank::SpawnExplosion() {
    // The size is tested too, because Release leaves no slots to index.
    if (explosionsMade_ >= kExplosionCount || explosionsMade_ >= explosions_.size()) return;
    const float x = (static_cast<float>(explosionsMade_) - 1.0f) * kExplosionSpacing;
    const plat::Vec3 at = plat::TransformCoord({x, 0.0f, 0.0f}, GetWorldMatrix());
    std::shared_ptr<DeadExplotion>& slot = explosions_[explosionsMade_];
    slot = CreateDeadExplotion();
    slot->Start(at, kExplosionSize);
    if (!damageSmoke_) {
        damageSmoke_ = CreateDamageSmoke();
        EmitWreckSmoke(*damageSmoke_, lingerCounter_);
    }
    ++explosionsMade_;
}

void GasTank::Draw() {
    MapObjectBase::Draw();
    for (const std::shared_ptr<DeadExplotion>& explosion : explosions_) {
        if (explosion) explosion->DrawSplinters();
    }
}
