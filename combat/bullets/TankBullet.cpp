#include "combat/bullets/TankBullet.h"

#include "combat/interfaces/CurrentMap.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/effects/TankBulletLandingSmoke.h"
#include "engine/graphics/Mesh.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"
#include "engine/sound/Sound.h"
#include "engine/util/MatrixHelpers.h"

namespace {

constexpr float kRange = 500.0f;
// The ground ahead is accepted this far beyond the shell's step, so a shell lands before it could skim past.
constexpr float kGroundReachBeyondStep = 10.0f;
constexpr float kFireballSize = 60.0f;
// The shell lights its surroundings from one unit below itself.
constexpr float kLightBelow = 1.0f;

// The map's shell-landing fireball at `point`, when there is one.
void BurstAt(const plat::Vec3& point) {
    const CurrentMap* map = GetCurrentMap();
    TankBulletLandingSmoke* smoke = map ? map->GetTankBulletLandingSmoke() : nullptr;
    if (smoke) smoke->Emit(point, kFireballSize);
}

}  // namespace

TankBullet::TankBullet() {
    ResourceManager& resources = ResourceManager::GetInstance();
    shellMesh_ = resources.GetMesh(kShellMeshPath);
    power_ = kPower;
    fireSound_ = resources.GetSound(1, false, kFireSoundPath);
}

void TankBullet::Fire(const plat::Vec3& position, const plat::Vec3& direction) {
    startPosition_ = position;
    position_ = position;
    velocity_ = plat::Normalize(direction) * kSpeed;
    world_ = plat::MatrixTranslation(position_);
    if (fireSound_) fireSound_->Play(0, position);
    inFlight_ = 1;
    EndFlightIfStill();
}

void TankBullet::Update() {
    if (!IsInFlight()) return;
    if (CheckPlayerHit() || CheckGroundHit() || CheckMapObjectHit()) return;
    velocity_.y -= gravity_;
    position_ += velocity_;
    ToonShader::GetInstance().AddPointLight({position_.x, position_.y - kLightBelow, position_.z});
    world_ = plat::MatrixTranslation(position_);
    MatrixLookAtPoint(world_, position_ + velocity_, {0.0f, 1.0f, 0.0f});
    CheckRange();
}

void TankBullet::Draw() {
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetMatrix("mW", world_);
    shader.DrawMesh(shellMesh_);
}

bool TankBullet::CheckGroundHit() {
    float distance = 0.0f;
    if (!GroundAlongFlight(distance) || distance > StepLength() + kGroundReachBeyondStep) return false;
    position_ += FlightDirection() * distance;
    BurstAt(position_);
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) {
        PlayerManager::GetInstance().OnBlast(power_, kBlastRadius, position_, position_ - player->GetPosition());
    }
    inFlight_ = 0;
    return true;
}

bool TankBullet::CheckPlayerHit() {
    // Over the launch speed, not the current step: a falling shell's step grows, its player test does not.
    if (!StrikePlayer(kSpeed, kSpeed)) return false;
    BurstAt(position_);
    return true;
}

void TankBullet::CheckRange() { EndFlightBeyond(kRange); }
