// ScreenAlertByHit: the hit-direction alerts. Every hit on the player adds one large image centred on the screen,
// turned about the centre toward where the hit came from (straight up for a hit from ahead of the camera, turned
// right for one from the right, upside down for one from behind). Each alert is re-aimed every frame as the
// camera turns, fades by 7 per update from 200 and leaves when faded; its tint goes from white toward red with
// the damage, and quick successive hits add up to redder alerts.
//
// Made by the player manager with the player's "game" control state (possibly on the loading thread), updated
// and drawn on the main thread only. The texture belongs to the resource cache.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <list>
#include <memory>

class ScreenAlertByHit {
public:
    struct ALERT_INFO {
        plat::Vec3 direction;  // toward the source, in the ground plane, unit length (zero when there is none)
        std::int32_t alpha = 200;
        std::int32_t red = 255, green = 255, blue = 255;
        std::int32_t strength = 0;  // 0 to 255, taken from green and blue
        plat::Matrix rotation;      // turns the image about its centre
        float angle = 0.0f;         // degrees, the turn of the last rebuild
    };

    static constexpr std::int32_t kStartAlpha = 200;
    static constexpr std::int32_t kAlphaStep = 7;
    static constexpr std::int32_t kSize = 700;
    static constexpr float kMaxCountedDamage = 30.0f;
    static constexpr float kStrengthPerDamage = 8.5f;

    // "data/UI/ScreenHitAlert03.png", 700 x 700 centred on the back buffer, no alerts.
    ScreenAlertByHit();

    // A hit of `damage` from `direction` (from the player toward the source of the hit).
    void AddAlert(float damage, const plat::Vec3& direction);
    // Re-aims every alert at the camera's present view and fades it; faded alerts leave.
    void Update();
    // One sprite per alert, oldest first.
    void Draw();

    const std::list<std::shared_ptr<ALERT_INFO>>& GetAlerts() const { return alerts_; }
    Texture* GetTexture() const { return texture_; }
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }

    // The signed turn, in degrees, from the camera's flattened forward direction to `direction` flattened:
    // positive toward the right, 180 behind. 0 when either has no extent in the ground plane.
    static float AngleFromCamera(const plat::Vec3& direction);

private:
    void Aim(ALERT_INFO& alert) const;

    Texture* texture_;
    std::int32_t x_, y_;
    std::int32_t width_ = kSize, height_ = kSize;
    std::list<std::shared_ptr<ALERT_INFO>> alerts_;
};
