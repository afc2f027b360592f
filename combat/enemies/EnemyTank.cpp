#include "combat/enemies/EnemyTank.h"

#include "combat/enemies/EnemyActionBase.h"
#include "engine/input/Input.h"
#include "engine/util/FlagBits.h"

#include <vector>

namespace {

// The bit of the marker flags that shows the on-screen marker.
constexpr std::uint8_t kMarkerShown = 0x01;

}  // namespace

EnemyTank::EnemyTank() = default;

EnemyTank::~EnemyTank() { action_.reset(); }

void EnemyTank::Update() {
    // Through a copy: a state replaced during its own update lives until the update returns.
    if (const std::shared_ptr<EnemyActionBase> action = action_) action->Update(this);
    if (Input::GetKey(kReloadKey) == Input::kPressed) ReloadData();
}

void EnemyTank::ReloadData() {
    const std::vector<Mesh*> meshes = meshes_;
    Texture* const muzzleFlash = muzzleFlashTexture_;
    LoadData();
    // A part whose file no longer loads keeps what the tank showed: a typo while tuning hides nothing.
    for (std::size_t slot = 0; slot < meshes_.size(); ++slot) {
        if (!meshes_[slot]) meshes_[slot] = meshes[slot];
    }
    if (!muzzleFlashTexture_) muzzleFlashTexture_ = muzzleFlash;
}

void EnemyTank::SetActionAttack() {
    // The tank's attack turns toward the player itself; it has no attack offset.
    action_ = std::make_shared<ActionAttack>(0.0f);
}

void EnemyTank::SetActionWait() { action_ = std::make_shared<ActionWait>(); }

void EnemyTank::SetActionExplotion() { action_ = std::make_shared<ActionExplotion>(); }

void EnemyTank::SetActionObject() {
    action_ = std::make_shared<ActionObject>();
    SetFlag(flags_, CharaFlag::kObjectMode);
    ClearFlag(markerFlags_, kMarkerShown);
}
