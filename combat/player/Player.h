// Player: the player's armed jeep. A JeepBase whose every frame is driven by an exchangeable control state
// (PlayerActionBase: play, held by a stage script, wreck, title screen), which decides which of the jeep's steps
// run and in which order and reads the keyboard and the mouse. The Player itself adds the turret aim that follows
// the camera, the switch between the third-person and the first-person camera, the fire direction toward the
// camera's aim point, the camera shake while the gun fires and the development keys (Up, Down, T).
//
// PlayerManager creates, updates, draws and deletes the one Player (through the virtual destructor) and chooses
// its control state by name. Made on a world's loading thread, used on the main thread afterwards; no lock.
#pragma once

#include "combat/vehicles/JeepBase.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <memory>

class PlayerActionBase;

class Player : public JeepBase {
public:
    static constexpr std::size_t kBodyHistoryLength = 5;

    // The jeep, then no control state, five identity matrices of history, third person, aim enabled.
    Player();
    // Lets the control state go, then the jeep.
    ~Player() override;

    // The player keeps its parts until it is deleted.
    void Release() override;
    // One frame: the development keys, the control state (when there is one), then the body-matrix history.
    void Update() override;
    // The jeep's destruction; the camera stops shaking.
    void StartExplosion() override;
    // The heading, and the camera's yaw with it, so that the camera starts behind the jeep.
    void SetRotationY(float degrees) override;
    // Sand smoke under each of the four tyres (one unit below its offset), with the jeep's velocity.
    void EmitRunSmoke() override;
    // The jeep's gun; the camera shakes in the frames in which it fires and is not overheated.
    void UpdateGun() override;
    // Toward the camera behaviour's aim point, unless that is more than 20 degrees off the barrel's axis, in
    // which case along the barrel.
    plat::Vec3& GetFireDir(plat::Vec3& direction) override;

    // At the start of a mission, after the map and the camera are set: the part frames, the cursor parked at
    // the back buffer's centre (on the main thread: this runs on the loading thread), one frame of the camera
    // behaviour, and the turret aimed 100 units along the camera's view.
    void StartGame();
    // The camera follows the player in the mode of the first-person flag (kind 2 when set, else kind 1).
    void AttachCamera();
    // The right button's switch: flips the first-person flag and attaches the camera in the new mode.
    void ToggleCamera();
    // Play: the turret aim point walks (at most 5 units a frame) toward 100 units along the camera's view and
    // the turret turns toward it. Nothing while aiming is disabled.
    void UpdateAim();
    // Title: the turret turns toward the point under the mouse, unprojected at depth 0.2.
    void UpdateTitleAim();

    // The new state replaces the old one; the action kind is the caller's to set.
    void SetControlState(std::shared_ptr<PlayerActionBase> state);
    PlayerActionBase* GetControlState() const { return controlState_.get(); }

    // Releases the damage smoke (the regeneration and the T key put it out).
    void StopDamageSmoke();

    // The "body" matrix of the last five updates, newest first; the enemies and the watch towers aim at the
    // oldest, where the player was four updates earlier.
    std::array<plat::Matrix, kBodyHistoryLength> bodyHistory;
    std::int32_t firstPerson = 0;           // 1 while the first-person camera is chosen
    std::uint32_t regenerationCounter = 0;  // frames counted by the play state; never reset
    std::int32_t aimEnabled = 1;            // 0 freezes the turret aim (the stage scripts set it)

private:
    void ReadDevelopmentKeys();
    void PushBodyHistory();
    // Turns the "turret_xy" matrix toward `point` with the body's up axis.
    void TurnTurretToward(const plat::Vec3& point);

    std::shared_ptr<PlayerActionBase> controlState_;  // empty until the start line names one
};
