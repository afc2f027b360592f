/*
 * Turns a hit on an intact drum into one blast, then runs the wreck until it leaves the map. OnHit
 * calls Explode, which makes the effects, swaps the mesh and passes the blast to the player, the
 * enemies and the map's objects in that order. explosion_ doubles as the exploded state: it blocks
 * a second blast and tells Update and Draw that there are effects to run.
 */
#include "map/Drum.h"

#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/effects/DamageSmoke.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/FlagBits.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"

namespace {

constexpr const char* kBrokenMeshPath = "data/map/object/BreakDrum02.x";
constexpr const char* kEnemyTag = "enemy";

}  // namespace

Drum::Drum() {
    AddParts(2, 1);
    brokenMesh_ = ResourceManager::GetInstance().GetMesh(kBrokenMeshPath);
}

Drum::~Drum() {
    damageSmoke_.reset();
    explosion_.reset();
}

void Drum::OnHit(const std::string& tag, float, const plat::Vec3*, const plat::Vec3*, std::int32_t) {
    if (tag == kEnemyTag || explosion_) return;
    Explode();
}

void Drum::Explode() {
    const plat::Vec3 centre = GetWorldMatrix().Translation();
    // Made before the blast goes out, so that a hit arriving from here on finds the drum already
    // exploded.
    explosion_ = CreateDeadExplotion();
    explosion_->Start(centre, kExplosionSize);
    damageSmoke_ = CreateDamageSmoke();
    EmitWreckSmoke(*damageSmoke_, breakCounter);
    meshes_[0] = brokenMesh_;

    PlayerManager& players = PlayerManager::GetInstance();
    const Player* player = players.GetPlayer();
    // Points from the player to the drum and is not normalised; zero without a player.
    const plat::Vec3 towardBlast = player ? centre - player->GetPosition() : plat::Vec3{};
    players.OnBlast(kPlayerBlastPower, kBlastRadius, centre, towardBlast);
    HurtEnemies(centre);
    ReachMapObjects(centre);

    SetFlag(flags, MapObjectFlag::kBroken);
    ClearFlag(flags, MapObjectFlag::kCollidable);
}

void Drum::HurtEnemies(const plat::Vec3& centre) const {
    for (CharaBase* enemy : GetLiveEnemies()) {
        if (enemy->GetDestructionState() != 0) continue;
        const float distance = plat::Length(enemy->GetPosition() - centre);
        // An enemy at exactly 40 is still reached, with a raw damage of 0; at 30 it is (40 - 30) x
        // 12.5 = 125.
        if (distance > kBlastRadius) continue;
        // The shared damage rule (less defence, at least 1, whole points), not the vehicle's own Damage (a jeep's
        // does nothing); the enemy list then decides what the damage does, as for a bullet.
        enemy->CharaBase::Damage((kBlastRadius - distance) * kEnemyDamagePerUnit);
        ReportEnemyHit(*enemy);
    }
}

// Every object of the map hears the blast, whatever its flags, this drum included.
void Drum::ReachMapObjects(const plat::Vec3& centre) const {
    const MapBase* map = MapHolder::GetInstance().GetMap();
    if (!map) return;
    for (const std::shared_ptr<MapObjectBase>& object : map->GetObjects()) {
        object->OnExplosion(&centre, kObjectDamage, kBlastRadius);
    }
}

void Drum::Update() {
    UpdateWorldMatrix();
    // Explode makes both effects together, so explosion_ answers for damageSmoke_ as well.
    if (explosion_) {
        explosion_->Update();
        damageSmoke_->Update();
        EmitWreckSmoke(*damageSmoke_, breakCounter);
    }
    if (CheckFlag(flags, MapObjectFlag::kBroken)) LingerAndLeave(breakCounter, lingerLimit_);
}

void Drum::Draw() {
    MapObjectBase::Draw();
    if (explosion_) explosion_->DrawSplinters();
}
