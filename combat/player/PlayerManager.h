// PlayerManager: owns the one Player with the overlays of its play: the hit-direction alerts, the aim reticle and
// the static-noise overlay of the death sequence. It creates the player and places it from the
// map's player start line, chooses its control state by name, runs it with its bullets and effects each frame,
// draws it, takes the damage of enemy bullets and blasts, starts the damage smoke and the death, and raises
// GameInfo's mission-failed flag when the death sequence has run its course (on the 179th update after the
// death: 120 frames of wreck, then a 60-frame fade of the noise to full).
//
// Singleton made on first use (safely from the loading thread, which creates the player). CreatePlayer and
// ApplyCsvLine run on the loading thread while the main thread draws only the loading screen; everything else
// on the main thread. No lock.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>

class AlignmentManager;
class Player;
class ScreenAlertByHit;
class SnowNoise_FadeIn;

class PlayerManager {
public:
    static constexpr int kHitPoints = 100;
    static constexpr float kDefence = 30.0f;
    static constexpr int kBulletCount = 20;
    // The noise waits this many frames after the death, then fades in over kDeathNoiseFrames.
    static constexpr std::uint32_t kDeathNoiseDelay = 120;
    static constexpr int kDeathNoiseFrames = 60;

    static PlayerManager& GetInstance();

    // Forgets the camera's target, then deletes the player and lets the overlays go.
    void Reset();
    // Deletes any player and makes a new one: "player", "jeep", 100 hit points, 20 "normal" bullets, defence
    // 30, at the origin with no control state.
    void CreatePlayer();
    // One player start line: x, z, rotation about y in degrees or "random", control-state name; missing fields
    // leave their values, extra fields are ignored; then the player is put on the ground. Nothing without a
    // player. A column that is no number or an unknown control state is warned of, naming `file` and
    // `lineNumber`, where the line came from.
    void ApplyCsvLine(const std::string& line, const std::string& file = {}, int lineNumber = 0);
    // "title" (the alerts and the reticle go), "game" (fresh alerts and reticle) or "wait" (both kept); other
    // names change nothing.
    void SetAction(const std::string& name);
    // One frame of the player, its bullets, its effects and the death sequence.
    void Update();
    // The player or its wreck, its bullets, and the overlays.
    void Draw();
    // The player's shadow and its cartridges' (the world's shadow pass).
    void DrawShadow();
    // A bullet of `tag` with `power` struck the player at `position`; `direction` points back along its flight.
    void OnBulletHit(const plat::Vec3& direction, const plat::Vec3& position, const std::string& tag, float power);
    // A blast of `power` and `radius` at `centre`; `direction` points from the player toward it. A blast without
    // a radius reaches nobody.
    void OnBlast(float power, float radius, const plat::Vec3& centre, const plat::Vec3& direction);
    // Damage smoke from 50 hit points down, the death at 0.
    void CheckHP();

    // Null when there is none.
    Player* GetPlayer() const { return player_; }
    SnowNoise_FadeIn* GetDeathNoise() const { return deathNoise_.get(); }
    // Null outside the "game" control state's lifetime.
    ScreenAlertByHit* GetAlerts() const { return alerts_.get(); }
    AlignmentManager* GetReticle() const { return reticle_.get(); }
    std::uint32_t GetDeathCounter() const { return deathCounter_; }
    void SetDeathCounter(std::uint32_t frames) { deathCounter_ = frames; }

private:
    PlayerManager();
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    void DeletePlayer();
    void UpdateEffects();
    void UpdateDeathSequence();
    void StartDeath();
    void ShowOverlays();
    void DropOverlays();

    Player* player_ = nullptr;  // owned
    std::shared_ptr<ScreenAlertByHit> alerts_;
    std::shared_ptr<AlignmentManager> reticle_;
    std::shared_ptr<SnowNoise_FadeIn> deathNoise_;
    std::uint32_t deathCounter_ = 0;  // frames since the death noise was made
};
