/*
 * Owns the player's life from creation to the end of the death sequence. A start line places the
 * player and names its control state, and Update then runs the player before its bullets, effects
 * and overlays. Bullet hits and blasts both go through TakeDamage and CheckHP, which starts the
 * smoke or the death. StartDeath makes the noise overlay, and its presence is what lets
 * UpdateDeathSequence count. Most entry points do nothing without a player, so callers need not
 * test for one.
 */
#include "combat/player/PlayerManager.h"

#include "combat/bullets/BulletManager.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/hud/ScreenAlertByHit.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerActionBase.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/SnowNoise.h"
#include "engine/effects/Spark.h"
#include "engine/util/DataFile.h"
#include "engine/util/FlagBits.h"
#include "engine/util/SplitString.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// From this many hit points down the jeep smokes.
constexpr int kSmokingHitPoints = 50;
constexpr int kThirdPersonKind = 1;

// Damage = max(`power` - defence, 1), taken off in whole points; the damage before truncation is returned.
float TakeDamage(Player& player, float power) {
    // With defence 30, power 45 does 15 damage and power 20 still does 1. A result of 15.7 takes
    // 15 hit points, but 15.7 is returned for the alert.
    const float damage = std::max(power - player.GetDefence(), 1.0f);
    player.SetHitPoints(player.GetHitPoints() - static_cast<int>(damage));
    return damage;
}

// A start-line column that must be a number: the value when it is one, else `fallback` with a warning naming
// where the line came from.
float ReadColumn(const std::string& field, float fallback, const char* column, const std::string& file, int line) {
    float value = fallback;
    if (!ReadDecimal(field, value)) {
        WarnOfData("combat", file, line, "player start line: %s \"%s\" is not a number: kept at %g", column,
                   Printable(field).c_str(), static_cast<double>(fallback));
    }
    return value;
}

template <typename State>
void Choose(Player& player, int kind) {
    // State and action kind are set together because SetControlState leaves the kind alone.
    player.SetControlState(std::make_shared<State>());
    player.SetActionKind(kind);
}

// The control states a start line or the game may name. SetAction also gives "game" a fresh reticle and hit
// alerts and takes them away on "title"; "wait" keeps whatever is shown.
const std::map<std::string, std::function<void(Player&)>>& ActionHandlers() {
    // The wreck state is not listed, so no start line or SetAction call can choose it; StartDeath
    // does so directly.
    static const std::map<std::string, std::function<void(Player&)>> handlers{
        {"title", [](Player& player) { Choose<PlayerTitleAction>(player, ActionKind::kTitle); }},
        {"game", [](Player& player) { Choose<PlayerGameAction>(player, ActionKind::kGame); }},
        {"wait", [](Player& player) { Choose<PlayerActionWait>(player, ActionKind::kWait); }},
    };
    return handlers;
}

}  // namespace

PlayerManager& PlayerManager::GetInstance() {
    static PlayerManager instance;
    return instance;
}

// What the player's deletion at exit still uses is made first, so that it outlives the manager: the camera
// manager, which forgets the player, and the list of live bullet pools, which the player's pool leaves.
PlayerManager::PlayerManager() {
    CameraManager::GetInstance();
    BulletManager::LivePools();
}

PlayerManager::~PlayerManager() { Reset(); }

void PlayerManager::DeletePlayer() {
    if (!player_) return;
    // The camera must let go of the player before the delete, or it would keep a dangling target.
    // The pointer is cleared afterwards, so a repeated call does nothing.
    CameraManager::GetInstance().ForgetTarget(player_);
    delete player_;
    player_ = nullptr;
}

void PlayerManager::Reset() {
    DeletePlayer();
    DropOverlays();
    deathNoise_.reset();
}

void PlayerManager::ShowOverlays() {
    alerts_ = std::make_shared<ScreenAlertByHit>();
    reticle_ = std::make_shared<AlignmentManager>();
}

void PlayerManager::DropOverlays() {
    alerts_.reset();
    reticle_.reset();
}

void PlayerManager::CreatePlayer() {
    DeletePlayer();
    auto* player = new Player();
    player->SetName("player");
    player->SetType("jeep");
    player->SetHitPoints(kHitPoints);
    // The name has to be set by now: CharaBase::CreateBulletManager hands it to the bullets as
    // their owner tag, and OnBulletHit compares that tag with the name to ignore the player's own
    // shots.
    player->CreateBulletManager(kBulletCount, "normal");
    player->SetDefence(kDefence);
    player_ = player;
}

void PlayerManager::ApplyCsvLine(const std::string& line, const std::string& file, int lineNumber) {
    if (!player_) return;
    std::vector<std::string> fields;
    SplitString(fields, line, ",");
    // Starting from the present position lets a missing or unreadable column keep its value.
    plat::Vec3 position = player_->GetPosition();
    if (fields.size() > 0) position.x = ReadColumn(fields[0], position.x, "x", file, lineNumber);
    if (fields.size() > 1) position.z = ReadColumn(fields[1], position.z, "z", file, lineNumber);
    player_->SetPosition(position);
    if (fields.size() > 2) {
        const float rotation = fields[2] == "random"
            ? static_cast<float>(plat::Random() % 360)
            : ReadColumn(fields[2], player_->GetRotation().y, "rotation", file, lineNumber);
        player_->SetRotationY(rotation);
    }
    if (fields.size() > 3) {
        // This test only gives the warning; SetAction ignores an unknown name by itself.
        if (!ActionHandlers().count(fields[3])) {
            WarnOfData("combat", file, lineNumber,
                       "player start line: action \"%s\" is not title, game or wait: the player keeps its control "
                       "state",
                       Printable(fields[3]).c_str());
        }
        SetAction(fields[3]);
    }
    // Comes after x and z are final, since the ground is probed below them. CharaBase::PutOnGround
    // starts its ray 500 above: from y 0, with height 2 and a hit at distance 490, y becomes 2 +
    // 500 - 490 = 12.
    player_->PutOnGround();
}

void PlayerManager::SetAction(const std::string& name) {
    if (!player_) return;
    const auto found = ActionHandlers().find(name);
    if (found == ActionHandlers().end()) return;
    found->second(*player_);
    if (name == "game") ShowOverlays();
    if (name == "title") DropOverlays();
}

void PlayerManager::Update() {
    if (!player_) return;
    // A player that is no longer active is deleted before anything else touches it in this frame.
    if (!CheckFlag(player_->GetFlags(), CharaFlag::kActive)) {
        DeletePlayer();
        return;
    }
    player_->Update();
    if (BulletManager* bullets = player_->GetBulletManager()) bullets->Update();
    UpdateEffects();
    UpdateDeathSequence();
    if (alerts_) alerts_->Update();
    if (reticle_) reticle_->Update(CheckFlag(player_->GetFlags(), CharaFlag::kOverheated));
}

void PlayerManager::UpdateEffects() {
    player_->GetSpark()->Update();
    player_->UpdateDamageSmoke();
    player_->GetRunSmoke()->Update();
    const bool onGround = CheckFlag(player_->GetFlags(), CharaFlag::kOnGround);
    // The count is called last, so it is reached only while the jeep moves on the ground; even
    // counts emit smoke.
    if (player_->IsMoving() && onGround && player_->CountRunSmokeFrame() % 2 == 0) player_->EmitRunSmoke();
}

void PlayerManager::UpdateDeathSequence() {
    if (!deathNoise_) return;
    ++deathCounter_;
    // Updates 1 to 119 after the death stop here, and the noise gets its first update on the
    // 120th.
    if (deathCounter_ < kDeathNoiseDelay) return;
    if (deathNoise_->Update() == FadeState::kFadedIn) GameInfo::GetInstance().missionFailed = 1;
}

void PlayerManager::Draw() {
    if (!player_) return;
    player_->Draw();
    player_->DrawBroken();
    if (BulletManager* bullets = player_->GetBulletManager()) bullets->Draw();
    if (alerts_) alerts_->Draw();
    if (reticle_) reticle_->Draw();
    if (deathNoise_) deathNoise_->Draw();
}

void PlayerManager::DrawShadow() {
    if (!player_) return;
    player_->DrawShadow();
    if (BulletManager* bullets = player_->GetBulletManager()) bullets->DrawShadow();
}

void PlayerManager::OnBulletHit(const plat::Vec3& direction, const plat::Vec3& position, const std::string& tag,
                                float power) {
    if (!player_) return;
    // Sparks fly for every hit, even on a wreck or from the player's own bullets; the next line
    // then keeps those two from doing damage.
    player_->GetSpark()->Emit(position, direction);
    if (tag == player_->GetName() || player_->GetDestructionState() == 1) return;
    const float damage = TakeDamage(*player_, power);
    CheckHP();
    if (alerts_) alerts_->AddAlert(damage, plat::Normalize(direction));
}

void PlayerManager::OnBlast(float power, float radius, const plat::Vec3& centre, const plat::Vec3& direction) {
    // Refusing a radius of zero or less also protects the division by radius below.
    if (!player_ || player_->GetDestructionState() == 1 || radius <= 0.0f) return;
    const float distance = plat::Length(player_->GetPosition() - centre);
    if (distance > radius) return;
    // The power falls off linearly: power 100 and radius 10 at distance 4 give 60, and defence 30
    // leaves 30 damage. At the very edge the power is 0, yet the minimum of 1 still applies.
    const float damage = TakeDamage(*player_, power / radius * (radius - distance));
    CheckHP();
    if (alerts_) alerts_->AddAlert(damage, plat::Normalize(direction));
}

void PlayerManager::CheckHP() {
    if (!player_) return;
    const int hitPoints = player_->GetHitPoints();
    // 51 hit points change nothing, 50 down to 1 smoke, and 0 or less is the death. Repeated hits
    // are harmless to the smoke, as StartDamageSmoke returns when there is some already.
    if (hitPoints > kSmokingHitPoints) return;
    if (hitPoints >= 1) {
        player_->StartDamageSmoke();
        return;
    }
    StartDeath();
}

void PlayerManager::StartDeath() {
    player_->StartExplosion();
    // This may replace a state that is still running; the copy held in Player::Update keeps the
    // old one alive until it returns.
    Choose<PlayerExplotionAction>(*player_, ActionKind::kExplosion);
    deathNoise_ = std::make_shared<SnowNoise_FadeIn>(kDeathNoiseFrames, 255, 0);
    deathCounter_ = 0;
    // Only the camera's behaviour changes: the player's firstPerson flag keeps its value, and the
    // wreck state does not read the switch button.
    CameraManager::GetInstance().ChangeAction(kThirdPersonKind);
}
