/*
 * Turns held keys and mouse buttons into calls on the jeep, one fixed sequence of steps for each
 * control state. The states keep nothing between frames: flags, heat and the regeneration counter
 * live in the Player, so a state can be swapped at any time. A flag left by the previous state
 * therefore persists until the new one clears it.
 */
#include "combat/player/PlayerActionBase.h"

#include "combat/player/Player.h"
#include "engine/input/Input.h"
#include "engine/util/FlagBits.h"
#include "platform/os/KeyState.h"

#include <algorithm>

namespace {

constexpr float kThrottle = 0.02f;
constexpr float kTitleThrottle = 0.1f;
// Play gives back one hit point every this many frames.
constexpr std::uint32_t kRegenerationInterval = 30;
// From this many hit points up the jeep no longer smokes.
constexpr int kSmokeFreeHitPoints = 50;

bool Held(int key) { return plat::IsKeyDown(key); }

// The part frames, built from where the jeep stands when they run.
void BuildPartFrames(Player& player) {
    // UpdateAim turns the turret matrix in place, so it has to follow UpdateTurretMatrix; the
    // other way round the aim would be lost.
    player.UpdateBodyMatrix();
    player.UpdateTireMatrices();
    player.UpdateTurretMatrix();
    player.UpdateAim();
    player.UpdateBarrelMatrix();
}

// A and D turn the wheels; without either they centre.
void Steer(Player& player) {
    if (Held('A')) player.SteerLeft();
    if (Held('D')) player.SteerRight();
}

void StopSteerWithoutKeys(Player& player) {
    if (!Held('A') && !Held('D')) player.StopSteer();
}

// The gun fires while the left button is held (not while it is overheated).
void FireWhileHeld(Player& player) {
    if (Held(plat::key::kLeftButton)) {
        player.StartFire();
    } else {
        player.StopFire();
    }
}

// The :: is needed: inside this namespace the plain name finds this helper and hides the global
// function.
void ClearFlag(Player& player, std::uint8_t bits) { ::ClearFlag(player.Flags(), bits); }

void Regenerate(Player& player) {
    ++player.regenerationCounter;
    if (player.regenerationCounter % kRegenerationInterval != 0) return;
    // The cap also works downward: 105 hit points, reached with the development key, become 100
    // here. The smoke test below sees the new count, so going from 49 to 50 already puts the smoke
    // out.
    player.SetHitPoints(std::min(player.GetHitPoints() + 1, PlayerGameAction::kMaxRegeneratedHitPoints));
    if (player.GetHitPoints() >= kSmokeFreeHitPoints) player.StopDamageSmoke();
}

}  // namespace

void PlayerGameAction::Update(Player& player) {
    BuildPartFrames(player);
    const bool forward = Held('W'), backward = Held('S');
    if (forward) player.Accel(kThrottle);
    if (backward) player.Accel(-kThrottle);
    Steer(player);
    if (!forward && !backward) player.StopAccel();
    StopSteerWithoutKeys(player);

    player.DriveMeasuringAngleFirst();
    player.UpdateTireMarks();

    FireWhileHeld(player);
    // Uses Input's pressed state, not Held: a switch made on every frame of a held button would
    // flip the camera back and forth.
    if (Input::GetKey(plat::key::kRightButton) == Input::kPressed) player.ToggleCamera();

    player.UpdateGun();
    player.HeatGun();
    player.CoolGun();
    Regenerate(player);
}

void PlayerActionWait::Update(Player& player) {
    Steer(player);
    // W or S may have been down in the last frame of play; its flag would otherwise stay set, as
    // this state never calls StopAccel.
    ClearFlag(player, CharaFlag::kThrottle);
    StopSteerWithoutKeys(player);

    player.DriveMeasuringAngleLast();

    BuildPartFrames(player);
    ClearFlag(player, CharaFlag::kFiring);
    player.UpdateGun();
    player.HeatGun();
    player.CoolGun();
    player.UpdateTireMarks();
}

void PlayerExplotionAction::Update(Player& player) {
    ClearFlag(player, CharaFlag::kThrottle | CharaFlag::kSteering);
    player.ApplyFriction();
    player.CenterSteering();
    player.LimitSpeed();
    player.Move();

    BuildPartFrames(player);
    ClearFlag(player, CharaFlag::kFiring);
    player.UpdateGun();
    player.CoolGun();
    player.UpdateExplosion();
}

void PlayerTitleAction::Update(Player& player) {
    player.UpdateBodyMatrix();
    player.UpdateTireMatrices();
    player.UpdateTurretMatrix();
    // Takes the place of UpdateAim, which is why BuildPartFrames is not used here.
    player.UpdateTitleAim();
    player.UpdateBarrelMatrix();

    player.Accel(kTitleThrottle);
    player.ApplyFriction();
    player.Move();
    player.FollowGround();
    player.UpdateTireMarks();
    player.LimitSpeed();

    FireWhileHeld(player);
    player.UpdateGun();
    player.CoolGun();
}
