#include "map/MapStage03.h"

#include "combat/enemies/EnemyManager.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "map/MapObjectBase.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs mission 3 as a one-way script over the map's objects, the camera and the player. The steps
// act on objects by setting or clearing flag bits, which the objects read in their own updates,
// and find them by name in the object list. One frame counter serves two waits in turn, so the
// step that ends a wait must set it back to zero.
constexpr const char* kGasTankName = "gastank";
constexpr const char* kTowerName = "watchtower";
constexpr const char* kGateName = "gate";
constexpr int kNormalCamera = 1;
constexpr int kReturnCamera = 5;
constexpr int kToTargetCamera = 6;

}  // namespace

const std::array<MapStage03::Step, 5> MapStage03::kSteps{&MapStage03::StepApproach, &MapStage03::StepOpenGate,
                                                         &MapStage03::StepCameraBack, &MapStage03::StepReleasePlane,
                                                         &MapStage03::StepIdle};

void MapStage03::Load() {
    LoadStage({9999, "data/txt/mapdata/stage03data.txt", "data/txt/playerdata/stage03.csv",
               "data/txt/enemydata/stage03.csv"});
    for (const std::shared_ptr<MapObjectBase>& object : objects_) {
        if (object->name == kGasTankName) gasTanks_.push_back(object);
    }
}

void MapStage03::Release() { gasTanks_.clear(); }

void MapStage03::Update() {
    MapBase::Update();
    RunStep(*this, kSteps, stepIndex_);
}

void MapStage03::StepApproach() {
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player) return;
    const plat::Vec3& at = player->GetPosition();
    const float dx = at.x - kTriggerX;
    const float dz = at.z - kTriggerZ;
    // The edge counts as inside: dx 15 and dz 20 give exactly 25 and wake the towers. Height plays
    // no part.
    if (std::sqrt(dx * dx + dz * dz) > kTriggerRadius) return;
    for (const std::shared_ptr<MapObjectBase>& object : objects_) {
        // This is the bit WatchTower::Update tests before it fires.
        if (object->name == kTowerName) object->flags |= MapObjectFlag::kActivated;
    }
    stepIndex_ = 1;
}

void MapStage03::StepOpenGate() {
    // With no tanks in the list this is true at once, and only the wait below remains.
    const bool allBroken = std::all_of(gasTanks_.begin(), gasTanks_.end(),
                                       [](const auto& tank) { return (tank->flags & MapObjectFlag::kBroken) != 0; });
    if (!allBroken) return;
    // The old value is compared, so 0 to 79 return and the 81st update goes on.
    if (frameCounter_++ < kGateWait) return;
    frameCounter_ = 0;
    CameraManager& cameras = CameraManager::GetInstance();
    bool firstGate = true;
    for (const std::shared_ptr<MapObjectBase>& object : objects_) {
        // Towers and gates are handled in one pass. The mask clears the activated bit alone, so a
        // tower's broken bit survives.
        if (object->name == kTowerName) object->flags &= static_cast<std::uint8_t>(~MapObjectFlag::kActivated);
        if (object->name != kGateName) continue;
        object->flags |= MapObjectFlag::kActivated;
        // Every gate opens, but the camera can look at one target, so the first in list order is
        // taken.
        if (firstGate) cameras.SetTarget(object.get());
        firstGate = false;
    }
    cameras.ChangeAction(kToTargetCamera);
    FreezePlayerAim();
    PlayerManager::GetInstance().SetAction("wait");
    stepIndex_ = 2;
}

void MapStage03::StepCameraBack() {
    // Counts from the zero left by StepOpenGate: 0 to 199 return, and the 201st update turns the
    // camera back.
    if (frameCounter_++ < kCameraWait) return;
    frameCounter_ = 0;
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.SetTarget(PlayerManager::GetInstance().GetPlayer());
    cameras.ChangeAction(kReturnCamera);
    stepIndex_ = 3;
}

void MapStage03::StepReleasePlane() {
    CameraManager& cameras = CameraManager::GetInstance();
    const Camera* camera = cameras.GetCamera();
    // The player stays held until the camera reports that its return is done.
    if (!camera || camera->GetDoneFlag() == 0) return;
    cameras.ChangeAction(kNormalCamera);
    ReturnPlayerToPlay();
    const LiveEnemyList& live = EnemyManager::GetInstance().GetLiveList();
    const auto plane =
        std::find_if(live.begin(), live.end(), [](const CharaBase* enemy) { return enemy->GetType() == "plane"; });
    // Without a plane in the live list nothing takes off, but the script still moves on to its
    // idle step.
    if (plane != live.end()) EnemyManager::SetAction(**plane, "fly");
    stepIndex_ = 4;
}
