#include "map/MapStage02.h"

#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/music/SoundRegistry.h"
#include "engine/sound/Sound.h"
#include "map/Warning.h"

#include <algorithm>

namespace {

// Drives mission 2 as a chain of four steps, of which one is passed to RunStep in each Update
// after the base map has been updated. Each of the first three steps waits for its own condition,
// sets up the next scene and moves stepIndex_ on. The steps share the banner, the music volume and
// bossPhase_, and they find the boss again through the live enemy list instead of storing a
// pointer to it.
constexpr int kBossAppearanceCamera = 4;
constexpr int kReturnCamera = 5;
constexpr std::uint8_t kMarkerShown = 0x01;

// The boss is the last enemy to have joined the live list; none while the list is empty.
CharaBase* LastLiveEnemy() {
    const LiveEnemyList& live = EnemyManager::GetInstance().GetLiveList();
    return live.empty() ? nullptr : live.back();
}

}  // namespace

const std::array<MapStage02::Step, 4> MapStage02::kSteps{&MapStage02::StepWaves, &MapStage02::StepBossWarning,
                                                         &MapStage02::StepBossStart, &MapStage02::StepBossFight};

void MapStage02::Load() {
    LoadStage(
        {3, "data/txt/mapdata/stage02data.txt", "data/txt/playerdata/stage02.csv", "data/txt/enemydata/stage02.csv"});
    // Set after LoadStage, which was given 3, so that the waves then ask for one row at a time.
    releaseCount_ = 1;
    musicVolume_ = 0;
}

void MapStage02::Update() {
    MapBase::Update();
    RunStep(*this, kSteps, stepIndex_);
}

void MapStage02::Draw() {
    MapBase::Draw();
    if (warning_) warning_->Draw();
}

void MapStage02::StartWarning() { warning_ = std::make_shared<Warning>(); }

bool MapStage02::UpdateWarning() {
    if (!warning_ || warning_->Update() == 0) return false;
    warning_.reset();
    return true;
}

// The last row of the enemy file is held back for the boss.
void MapStage02::StepWaves() {
    // Read before any row is handed out, so a frame that refills an empty field still counts as
    // idle below.
    const std::uint32_t alive = EnemyManager::GetInstance().GetEnemyNum();
    if (alive >= kWaveSize) return;
    HandOutRows(releaseCount_, 1);
    if (alive != 0) return;
    // The old value is compared: 0 to 59 return, and the 61st empty frame goes on.
    if (idleFrames_++ < kIdleFramesBeforeWarning) return;
    StartWarning();
    PlayerManager::GetInstance().SetAction("wait");
    // Unlike the call above, this one names no row to hold back, so the boss's row can come.
    HandOutRows(1);
    stepIndex_ = 1;
}

void MapStage02::StepBossWarning() {
    // From 0, 100 updates reach -10000 and the clamp holds it there. The banner runs longer than
    // that, so the music is silent before it is stopped.
    musicVolume_ = std::max(musicVolume_ - kMusicFadeStep, kSilentVolume);
    SoundRegistry& music = SoundRegistry::GetInstance();
    if (Sound* gameMusic = music.GetSound("gamebgm")) gameMusic->SetVolume(musicVolume_);
    if (!UpdateWarning()) return;
    if (CharaBase* boss = LastLiveEnemy()) CameraManager::GetInstance().SetTarget(boss);
    FreezePlayerAim();
    CameraManager::GetInstance().ChangeAction(kBossAppearanceCamera);
    if (Sound* gameMusic = music.GetSound("gamebgm")) gameMusic->Stop();
    music.Play("bossbgm");
    stepIndex_ = 2;
}

void MapStage02::StepBossStart() {
    CameraManager& cameras = CameraManager::GetInstance();
    Camera* camera = cameras.GetCamera();
    if (!camera || camera->GetDoneFlag() == 0) return;
    // Both camera moves are awaited through the same done flag; bossPhase_ tells which one has
    // ended. Phase 0 starts the return to the player, and phase 1 falls through to start the
    // fight.
    if (bossPhase_ == 0) {
        bossPhase_ = 1;
        cameras.SetTarget(PlayerManager::GetInstance().GetPlayer());
        cameras.ChangeAction(kReturnCamera);
        return;
    }
    bossPhase_ = 2;
    camera->SetDoneFlag(0);
    ReturnPlayerToPlay();
    if (CharaBase* boss = LastLiveEnemy()) {
        EnemyManager::SetAction(*boss, "attack");
        boss->SetMarkerFlags(boss->GetMarkerFlags() | kMarkerShown);
    }
    stepIndex_ = 3;
}

void MapStage02::StepBossFight() {
    EnemyManager& enemies = EnemyManager::GetInstance();
    const LiveEnemyList& live = enemies.GetLiveList();
    // An empty list also passes this test, so the spawn list is checked too before the mission
    // completes.
    const bool allWrecks =
        std::all_of(live.begin(), live.end(), [](const CharaBase* enemy) { return enemy->GetDestructionState() == 1; });
    if (allWrecks && enemies.GetSpawnList().empty()) GameInfo::GetInstance().missionComplete = 1;
}
