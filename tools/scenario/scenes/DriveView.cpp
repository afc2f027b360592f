/*
 * Runs a stage with its player on top of the map view. Loading resets the player manager, lets the
 * map's loader create the player, then aims the camera at it. Each update passes the map view one
 * callback that runs the player, the caller's extra work, the camera and the sound listener, in
 * that order, since each step reads what the ones before it moved. The player, camera, light and
 * listener are all reached through singletons.
 */
#include "DriveView.h"

#include "MapView.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/Light.h"
#include "engine/sound/SoundManager.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace scenario {

namespace {

constexpr int kThirdPersonKind = 1;
// The light's kill flash fades by this much a frame.
constexpr float kBrightnessFade = 0.002f;

// The forward vector is worked out again after the action has run, as the eye or the look-at point
// may have moved. PlaceListener reads it next.
void UpdateCamera() {
    Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera || !camera->GetAction()) return;
    camera->GetAction()->Update(*camera);
    camera->SetForward(plat::Normalize(camera->GetLookAt() - camera->GetEye()));
}

void PlaceListener() {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    plat::Listener& listener = SoundManager::GetInstance().GetListener();
    if (!camera || !listener.IsValid()) return;
    // Position and orientation are both deferred, so the commit applies them together.
    listener.SetPosition(camera->GetEye(), plat::Apply::Deferred);
    listener.SetOrientation(camera->GetForward(), camera->GetUp(), plat::Apply::Deferred);
    listener.CommitDeferredSettings();
}

}  // namespace

bool LoadDriveView(const std::string& stage, double* createMapSeconds) {
    PlayerManager& players = PlayerManager::GetInstance();
    // Has to come before the map is loaded, because the loader makes the player that is fetched
    // below.
    players.Reset();
    players.SetDeathCounter(0);
    if (!LoadMapView(stage, createMapSeconds)) return false;
    Player* player = players.GetPlayer();
    if (!player) {
        plat::LogWarning("scene", "stage \"%s\" made no player to drive", stage.c_str());
        return false;
    }
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.ChangeAction(kThirdPersonKind);
    cameras.SetTarget(player);
    player->StartGame();
    // GameInfo outlives the stage, so the outcome of an earlier run would otherwise carry over
    // into this one.
    GameInfo::GetInstance().missionFailed = 0;
    GameInfo::GetInstance().missionComplete = 0;
    return true;
}

void ReleaseDriveView() { ReleaseMapView(); }

void UpdateDriveView(const std::function<void()>& afterPlayer) {
    Light& light = Light::GetInstance();
    // Clamped at 0, so the fade never darkens the scene: an offset of 0.1 is gone after about 50
    // updates, and 0.001 goes straight to 0.
    light.brightnessOffset = std::max(light.brightnessOffset - kBrightnessFade, 0.0f);
    UpdateMapView([&] {
        PlayerManager::GetInstance().Update();
        // The default argument is an empty function, and calling one throws, hence the test here
        // and in the draw callbacks.
        if (afterPlayer) afterPlayer();
        UpdateCamera();
        PlaceListener();
    });
}

void DrawDriveView(const std::function<void()>& shadowExtras, const std::function<void()>& mainExtras) {
    PlayerManager& players = PlayerManager::GetInstance();
    DrawMapView(
        [&] {
            players.DrawShadow();
            if (shadowExtras) shadowExtras();
        },
        [&] {
            players.Draw();
            if (mainExtras) mainExtras();
        });
}

}  // namespace scenario
