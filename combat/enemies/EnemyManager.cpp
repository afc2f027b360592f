/*
 * Turns enemy lines into vehicles and carries them through their life in two owned lists.
 * AddFromCsvLine finds the type's row in the Kinds table, lets it create the vehicle, applies the
 * line's columns and parks the result in the spawn list; MoveSpawnedToLive later hands it to the
 * live list, which Update and Draw walk. What differs between kinds sits behind the function
 * pointers of that table, so the list code handles plain CharaBase objects. Damage comes back
 * through the receiver that Clear installs, which calls OnHit. Deletion goes through DeleteEnemy,
 * so that the camera lets go of an enemy first.
 */
#include "combat/enemies/EnemyManager.h"

#include "combat/bullets/BulletManager.h"
#include "combat/enemies/EnemyActionBase.h"
#include "combat/enemies/EnemyJeep.h"
#include "combat/enemies/EnemyPlane.h"
#include "combat/enemies/EnemyTank.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/vehicles/CharaBase.h"
#include "combat/vehicles/PlaneBase.h"
#include "combat/vehicles/TankBase.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/effects/SandSmokeByFireBullet.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/Spark.h"
#include "engine/graphics/Light.h"
#include "engine/input/DebugText.h"
#include "engine/util/DataFile.h"
#include "engine/util/FlagBits.h"
#include "engine/util/SplitString.h"
#include "platform/os/Random.h"

#include <map>
#include <vector>

namespace {

// The enemy line's columns.
enum Column : std::size_t { kType = 0, kX = 1, kZ = 2, kRotation = 3, kAction = 4 };
// Ties the public field count to the last column, so a column added on one side alone stops the
// build.
static_assert(kAction + 1 == EnemyManager::kLineFields);

const char* const kEnemyName = "enemy";

CharaBase* CreateJeep() {
    auto* jeep = new EnemyJeep();
    jeep->SetHitPoints(100);
    jeep->SetDefence(0.0f);
    jeep->SetName(kEnemyName);
    jeep->CreateBulletManager(20, "normal");
    // A remainder of 0 gives -30 and one of 60 gives 30, so the offset is a whole number of units.
    jeep->SetAttackOffset(static_cast<float>(plat::Random() % 61 - 30));
    return jeep;
}

CharaBase* CreateTank() {
    auto* tank = new EnemyTank();
    tank->SetHitPoints(200);
    tank->SetDefence(100.0f);
    tank->SetName(kEnemyName);
    tank->CreateBulletManager(2, "tank");
    tank->SetMarkerFlags(0);
    tank->SetGravity(0.1f);
    tank->SetSpeed(0.0f);
    return tank;
}

// Unlike the other two creators, this one makes no bullet pool; UpdateEnemy and Draw test the pool
// pointer before using it.
CharaBase* CreatePlane() {
    auto* plane = new EnemyPlane();
    plane->SetHitPoints(150);
    plane->SetDefence(100.0f);
    plane->SetName(kEnemyName);
    return plane;
}

// A kind's own dump fields after its behaviour state; nothing for an enemy of another kind.
template <class Enemy, void (*writeOwn)(const Enemy&, EnemyManager::StateSink&)>
void WriteStateOf(const CharaBase& enemy, EnemyManager::StateSink& sink) {
    const auto* own = dynamic_cast<const Enemy*>(&enemy);
    if (!own) return;
    sink.Behaviour(own->GetAction());
    writeOwn(*own, sink);
}

void WriteJeepState(const EnemyJeep& jeep, EnemyManager::StateSink& sink) {
    sink.Number("attackOffset", jeep.GetAttackOffset());
    sink.Number("gunHeat", jeep.GetGunHeat());
}

void WriteTankState(const EnemyTank& tank, EnemyManager::StateSink& sink) {
    sink.Number("speed", tank.GetSpeed());
    sink.Number("turretYaw", tank.GetTurretYaw());
    sink.Number("barrelPitch", tank.GetBarrelPitch());
    const BulletManager* shells = tank.GetBulletManager();
    sink.Count("shellsInFlight", static_cast<std::int64_t>(shells ? shells->CountInFlight() : 0));
}

void WritePlaneState(const EnemyPlane& plane, EnemyManager::StateSink& sink) {
    sink.Number("propellerSpin", plane.GetPropellerSpinSpeed());
    const auto* fly = dynamic_cast<const ActionFly*>(plane.GetAction());
    // The key is written in either case: a plane in another state, or with no state at all, fails
    // the cast and gets a null instead of a number.
    fly ? sink.Count("climbCounter", static_cast<std::int64_t>(fly->GetClimbCounter())) : sink.Null("climbCounter");
}

// The part frames of an enemy made as `Enemy`.
template <class Enemy, class Base, void (*place)(Base&)>
void PlacePartsOf(CharaBase& enemy) {
    // The cast is unchecked, so a row's placing function may only be given an enemy made by the
    // same row's creator, as AddFromCsvLine does.
    place(static_cast<Enemy&>(enemy));
}

// Where an enemy line came from, for its warnings; no file for a line a stage script wrote itself.
struct LineOrigin {
    // Both strings are references, so an origin must not outlive the arguments of the
    // AddFromCsvLine call that built it.
    const std::string& text;
    const std::string& file;
    int line;
};

// A coordinate or heading column that is not a number leaves the value as the creator set it.
bool ReadNumberColumn(const std::string& field, float& value, const char* column, const LineOrigin& origin) {
    if (ReadDecimal(field, value)) return true;
    WarnOfData("combat", origin.file, origin.line, "enemy line \"%s\": %s \"%s\" is not a number: left as it was",
               Printable(origin.text).c_str(), column, Printable(field).c_str());
    return false;
}

void ApplyPosition(CharaBase& enemy, const std::vector<std::string>& fields, const LineOrigin& origin) {
    // Starting from the current position lets each column fail alone: with "jeep,abc,40" x keeps
    // its value and z still becomes 40. The height is not read from the line; PutOnGround settles
    // it afterwards.
    plat::Vec3 position = enemy.GetPosition();
    if (fields.size() > kX) ReadNumberColumn(fields[kX], position.x, "x", origin);
    if (fields.size() > kZ) ReadNumberColumn(fields[kZ], position.z, "z", origin);
    enemy.SetPosition(position);
}

void ApplyRotation(CharaBase& enemy, const std::vector<std::string>& fields, const LineOrigin& origin) {
    if (fields.size() <= kRotation) return;
    float degrees = enemy.GetRotation().y;
    if (fields[kRotation] == "random") {
        // Whole degrees from 0 to 359.
        degrees = static_cast<float>(plat::Random() % 360);
    } else if (!ReadNumberColumn(fields[kRotation], degrees, "rotation", origin)) {
        return;
    }
    enemy.SetRotationY(degrees);
}

void DeleteEnemy(CharaBase* enemy) {
    // The camera may be following it (the boss's entrance).
    CameraManager::GetInstance().ForgetTarget(enemy);
    delete enemy;
}

bool IsActive(const CharaBase& enemy) { return CheckFlag(enemy.GetFlags(), CharaFlag::kActive); }

}  // namespace

EnemyManager& EnemyManager::GetInstance() {
    static EnemyManager instance;
    return instance;
}

// What the enemies' deletion at exit still uses is made first, so that it outlives the manager: the camera
// manager, which forgets them, and the list of live bullet pools, which their pools leave.
EnemyManager::EnemyManager() {
    CameraManager::GetInstance();
    BulletManager::LivePools();
    Clear();
}

EnemyManager::~EnemyManager() {
    // Must come before the two resets below, because Clear installs the list and the receiver
    // again; in the other order both would still refer to this manager after its end.
    Clear();
    SetLiveEnemies(nullptr);
    SetEnemyHitReceiver({});
}

// Every world starts with this list as the live enemies that the bullets, the pushes and the camera walk, and
// with hits reported here.
void EnemyManager::Clear() {
    DeleteAll(live_);
    DeleteAll(spawned_);
    SetLiveEnemies(&live_);
    SetEnemyHitReceiver([this](CharaBase& enemy) { OnHit(enemy); });
}

void EnemyManager::DeleteAll(LiveEnemyList& list) {
    // The list keeps the deleted pointers until the clear below, so nothing that runs during an
    // enemy's deletion may follow its entries.
    for (CharaBase* enemy : list) DeleteEnemy(enemy);
    list.clear();
}

void EnemyManager::Update() {
    DebugText::GetInstance().Print("EnemyNum ; %d", static_cast<int>(live_.size()));
    DebugText::GetInstance().Print("EnemyKillNum : %d", killCount_);
    for (auto it = live_.begin(); it != live_.end();) {
        // Tested before the update, so an enemy that loses its flag during this frame's update
        // stays in the list until the next call.
        if (!IsActive(**it)) {
            DeleteEnemy(*it);
            // Erasing yields the next element, which is why the loop header has no increment and
            // this branch skips the one below.
            it = live_.erase(it);
            continue;
        }
        UpdateEnemy(**it);
        ++it;
    }
}

void EnemyManager::UpdateEnemy(CharaBase& enemy) {
    enemy.Update();
    enemy.CheckDisappear();
    enemy.DrawMarker();
    if (BulletManager* pool = enemy.GetBulletManager()) pool->Update();
    enemy.GetSpark()->Update();
    enemy.GetRunSmoke()->Update();
    const bool onGround = CheckFlag(enemy.GetFlags(), CharaFlag::kOnGround);
    // The frame counter is called last in the condition, so it runs only on frames when the enemy
    // moves on the ground, and smoke rises when it returns an even number. A plane never gets this
    // far, since its IsMoving is always false.
    if (enemy.IsMoving() && onGround && enemy.CountRunSmokeFrame() % 2 == 0) enemy.EmitRunSmoke();
    enemy.UpdateDamageSmoke();
    enemy.GetFireSmoke()->Update();
}

void EnemyManager::AddFromCsvLine(const std::string& line, const std::string& file, int lineNumber) {
    std::vector<std::string> fields;
    SplitString(fields, line, ",");
    if (fields.empty()) return;
    const LineOrigin origin{line, file, lineNumber};
    const Kind* kind = FindKind(fields[kType]);
    if (!kind) {
        WarnOfData("combat", file, lineNumber, "enemy line \"%s\": no enemy of type \"%s\": ignored",
                   Printable(line).c_str(), Printable(fields[kType]).c_str());
        return;
    }
    CharaBase* enemy = kind->create();
    enemy->SetType(fields[kType]);
    ApplyPosition(*enemy, fields, origin);
    ApplyRotation(*enemy, fields, origin);
    // Without this column, or with a word SetAction does not know, the enemy keeps the state its
    // creator left it with.
    if (fields.size() > kAction) SetAction(*enemy, fields[kAction]);
    // Needs the final x and z, and must precede the part placing, which builds the frames from the
    // finished position and rotation.
    enemy->PutOnGround();
    kind->placeParts(*enemy);
    // Joining the spawn list rather than the live one keeps a walk over the live enemies
    // unaffected by an enemy made meanwhile.
    spawned_.push_back(enemy);
}

const std::vector<EnemyManager::Kind>& EnemyManager::Kinds() {
    // Built once and never changed, so the row pointers FindKind returns stay valid.
    static const std::vector<Kind> kinds{
        {"jeep", CreateJeep, PlacePartsOf<EnemyJeep, JeepBase, EnemyActionBase::PlaceJeepParts>, "wait",
         WriteStateOf<EnemyJeep, WriteJeepState>},
        {"tank", CreateTank, PlacePartsOf<EnemyTank, TankBase, EnemyActionBase::PlaceTankParts>, "attack",
         WriteStateOf<EnemyTank, WriteTankState>},
        {"plane", CreatePlane, PlacePartsOf<EnemyPlane, PlaneBase, EnemyActionBase::PlacePlaneParts>, "fly",
         WriteStateOf<EnemyPlane, WritePlaneState>},
    };
    return kinds;
}

const EnemyManager::Kind* EnemyManager::FindKind(const std::string& type) {
    for (const Kind& kind : Kinds())
        if (type == kind.type) return &kind;
    return nullptr;
}

// Splicing relinks the nodes without copying and leaves the spawn list empty; the live list stays
// the same object, so its installed address remains right.
void EnemyManager::MoveSpawnedToLive() { live_.splice(live_.end(), spawned_); }

void EnemyManager::DrawShadows() const {
    for (CharaBase* enemy : live_) enemy->DrawShadow();
}

void EnemyManager::Draw() const {
    for (CharaBase* enemy : live_) {
        enemy->Draw();
        enemy->DrawBroken();
        if (BulletManager* pool = enemy->GetBulletManager()) pool->Draw();
        DeadExplotion* explosion = enemy->GetExplosion();
        if (enemy->GetDestructionState() == 1 && explosion) explosion->DrawSplinters();
    }
}

std::uint32_t EnemyManager::GetEnemyNum() const {
    std::uint32_t count = 0;
    for (const CharaBase* enemy : live_) {
        if (enemy->GetDestructionState() != 1) ++count;
    }
    // With five live enemies, two of them wrecks, and three spawned, the result is 6.
    return count + static_cast<std::uint32_t>(spawned_.size());
}

void EnemyManager::SetAction(CharaBase& enemy, const std::string& action) {
    static const std::map<std::string, void (CharaBase::*)()> setters{
        {"attack", &CharaBase::SetActionAttack},
        {"wait", &CharaBase::SetActionWait},
        {"object", &CharaBase::SetActionObject},
        {"fly", &CharaBase::SetActionFly},
    };
    const auto found = setters.find(action);
    // The member pointers name virtual setters, so the call reaches the vehicle's own override.
    if (found != setters.end()) (enemy.*(found->second))();
}

void EnemyManager::OnHit(CharaBase& enemy) {
    // A jeep starts at 100: a hit that leaves 51 makes it attack, one that leaves 50 only starts
    // the smoke and keeps its behaviour.
    if (enemy.GetHitPoints() > kAttackAbove) {
        enemy.SetActionAttack();
    } else if (enemy.GetHitPoints() > 0) {
        enemy.StartDamageSmoke();
    } else {
        enemy.StartExplosion();
        Light::GetInstance().brightnessOffset = kKillFlash;
        // Rises on each call that finds the hit points at 0 or below, so a kill counts once only
        // while a wreck is not reported again.
        ++killCount_;
    }
}
