#include "combat/enemies/EnemyPlane.h"

#include "combat/enemies/EnemyActionBase.h"
#include "engine/util/FlagBits.h"

namespace {

// The bit of the marker flags that shows the on-screen marker.
constexpr std::uint8_t kMarkerShown = 0x01;

}  // namespace

EnemyPlane::EnemyPlane() = default;

EnemyPlane::~EnemyPlane() { action_.reset(); }

void EnemyPlane::Update() {
    // Through a copy: a state replaced during its own update lives until the update returns.
    if (const std::shared_ptr<EnemyActionBase> action = action_) action->Update(this);
}

bool EnemyPlane::IsMoving() { return false; }

void EnemyPlane::OnHitObstacle() {}

void EnemyPlane::SetActionExplotion() { action_ = std::make_shared<ActionExplotion>(); }

void EnemyPlane::SetActionObject() {
    action_ = std::make_shared<ActionObject>();
    SetFlag(flags_, CharaFlag::kObjectMode);
    ClearFlag(markerFlags_, kMarkerShown);
}

void EnemyPlane::SetActionFly() {
    action_ = std::make_shared<ActionFly>();
    ClearFlag(flags_, CharaFlag::kObjectMode);
    SetFlag(markerFlags_, kMarkerShown);
}
