#include "combat/bullets/BulletBase.h"

#include "combat/geometry/RayQuery.h"
#include "combat/geometry/SegmentHitsSphere.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/interfaces/CurrentMap.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/Spark.h"
#include "engine/util/FlagBits.h"

namespace {

constexpr float kRange = 1000.0f;
// Far beyond any step: what the nearest-object search starts from.
constexpr float kNoDistance = 9999.0f;
constexpr std::int32_t kNoFace = -9999;
// A character's hit point lies this far beyond its mesh surface along the flight.
constexpr float kBeyondSurface = 0.5f;
constexpr const char* kPlayerTag = "player";

// A ray from `start` along `direction` taken into the space of `world`: the point through the inverse, the
// direction through its rotation part only (no renormalisation, so distances come out in local units). False
// when `world` has no inverse.
bool RayIntoSpaceOf(const plat::Matrix& world, const plat::Vec3& start, const plat::Vec3& direction, RayQuery& query) {
    plat::Matrix inverse;
    if (!plat::MatrixInverse(world, inverse)) return false;
    query.origin = plat::TransformCoord(start, inverse);
    query.direction = plat::TransformNormal(direction, inverse);
    return true;
}

}  // namespace

BulletBase::BulletBase() = default;

BulletBase::~BulletBase() = default;

void BulletBase::Fire(const plat::Vec3&, const plat::Vec3&) {}

float BulletBase::StepLength() const { return plat::Length(velocity_); }

plat::Vec3 BulletBase::FlightDirection() const { return plat::Normalize(velocity_); }

plat::Vec3 BulletBase::RayStart() const { return world_.Translation(); }

void BulletBase::EndFlightBeyond(float range) {
    if (plat::Length(position_ - startPosition_) >= range) inFlight_ = 0;
}

void BulletBase::EndFlightIfStill() {
    if (!(StepLength() > 0.0f)) inFlight_ = 0;
}

void BulletBase::CheckRange() { EndFlightBeyond(kRange); }

bool BulletBase::CheckMapObjectHit() {
    CurrentMap* map = GetCurrentMap();
    if (!map) return false;
    const float step = StepLength();
    const plat::Vec3 direction = FlightDirection();
    const plat::Vec3 start = RayStart();
    float bestDistance = kNoDistance;
    std::int32_t bestFace = kNoFace;
    std::size_t chosen = 0;
    bool found = false;
    // The collision mesh decides whether an object is struck; the draw mesh gives the distance and the face whose
    // normal the object's hit effect uses.
    const auto struckWithin = [&](const RayQuery& query) {
        return query.hit != 0 && query.distance <= step && query.distance < bestDistance;
    };
    for (std::size_t i = 0; i < map->GetObjectCount(); ++i) {
        if (CheckFlag(map->GetObjectFlags(i), MapObjectFlag::kBroken)) continue;
        Object& object = map->GetObject(i);
        const plat::Matrix& world = object.GetWorldMatrix();
        if (!SegmentHitsSphere(world.Translation(), start, direction, object.GetSphereRadius(), step)) continue;
        RayQuery collision;
        if (!RayIntoSpaceOf(world, start, direction, collision)) continue;
        RayQuery drawn = collision;
        collision.mesh = RayMeshOf(object.GetCollisionMesh());
        RayCast(collision);
        if (!struckWithin(collision)) continue;
        drawn.mesh = RayMeshOf(map->GetObjectDrawMesh(i));
        RayCast(drawn);
        if (!struckWithin(drawn)) continue;
        chosen = i;
        found = true;
        bestDistance = drawn.distance;
        bestFace = static_cast<std::int32_t>(drawn.face);
    }
    if (!found) return false;
    position_ += direction * bestDistance;
    map->OnObjectHit(chosen, ownerTag_, power_, position_, -velocity_, bestFace);
    inFlight_ = 0;
    return true;
}

bool BulletBase::StrikesChara(CharaBase& target, float length, float reach, float& distance) const {
    const plat::Matrix& body = target.GetWorldMatrix();
    const plat::Vec3 start = RayStart();
    const plat::Vec3 direction = FlightDirection();
    if (!SegmentHitsSphere(body.Translation(), start, direction, target.GetSphereRadius(), length)) return false;
    RayQuery query;
    if (!RayIntoSpaceOf(body, start, direction, query)) return false;
    query.mesh = RayMeshOf(target.GetCollisionMesh());
    if (!RayCast(query) || query.distance > reach) return false;
    distance = query.distance;
    return true;
}

bool BulletBase::CheckEnemyHit() {
    const float step = StepLength();
    for (CharaBase* enemy : GetLiveEnemies()) {
        if (!CheckFlag(enemy->GetFlags(), CharaFlag::kActive)) continue;
        float distance = 0.0f;
        if (!StrikesChara(*enemy, step, step, distance)) continue;
        position_ += FlightDirection() * (distance + kBeyondSurface);
        inFlight_ = 0;
        if (CheckFlag(enemy->GetFlags(), CharaFlag::kObjectMode)) return true;
        if (Spark* spark = enemy->GetSpark()) spark->Emit(position_, -velocity_);
        if (ownerTag_ != enemy->GetName() && enemy->GetDestructionState() == 0) {
            // The shared damage rule, not the vehicle's own Damage (a jeep's does nothing).
            enemy->CharaBase::Damage(power_);
            if (AlignmentManager* reticle = PlayerManager::GetInstance().GetReticle()) reticle->ShowHit();
            ReportEnemyHit(*enemy);
        }
        return true;
    }
    return false;
}

bool BulletBase::CheckPlayerHit() {
    const float step = StepLength();
    return StrikePlayer(step, step);
}

bool BulletBase::StrikePlayer(float length, float reach) {
    if (ownerTag_ == kPlayerTag) return false;
    PlayerManager& manager = PlayerManager::GetInstance();
    Player* player = manager.GetPlayer();
    float distance = 0.0f;
    if (!player || !StrikesChara(*player, length, reach, distance)) return false;
    position_ += FlightDirection() * (distance + kBeyondSurface);
    manager.OnBulletHit(-velocity_, position_, ownerTag_, power_);
    inFlight_ = 0;
    return true;
}

bool BulletBase::GroundAlongFlight(float& distance) const {
    const CurrentMap* map = GetCurrentMap();
    const plat::Matrix frame = plat::MatrixTranslation(RayStart());
    RayQuery query;
    query.frame = &frame;
    query.direction = FlightDirection();
    query.mesh = map ? RayMeshOf(map->GetGroundMesh()) : nullptr;
    if (!RayCast(query)) return false;
    distance = query.distance;
    return true;
}

bool BulletBase::CheckGroundHit() {
    if (groundAhead_ == 0) return false;
    float distance = 0.0f;
    if (!GroundAlongFlight(distance)) {
        // A straight flight line that misses the ground now never meets it.
        groundAhead_ = 0;
        return false;
    }
    if (distance > StepLength()) return false;
    position_ += FlightDirection() * distance;
    // A hit means there is a map: the ground came from it.
    if (BulletLandingSmoke* smoke = GetCurrentMap()->GetBulletLandingSmoke())
        smoke->Emit(position_, {0.0f, 1.0f, 0.0f});
    inFlight_ = 0;
    return true;
}
