/*
 * Each hit becomes its own alert, which stores a flattened world direction rather than an angle,
 * so that Update can turn it again as the camera moves. AddAlert appends at the back, which keeps
 * the list in age order and lets the next hit build on the newest alert's strength. Aim runs both
 * on adding and on updating, so an alert has a valid rotation even if it is drawn before its first
 * Update.
 */
#include "combat/hud/ScreenAlertByHit.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/Angles.h"

#include <algorithm>
#include <cmath>

namespace {

plat::Vec3 Flattened(const plat::Vec3& v) { return plat::Normalize({v.x, 0.0f, v.z}); }

plat::Vec3 CameraForward() {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    // Without a camera, world +z stands in for the view direction.
    return camera ? camera->GetForward() : plat::Vec3{0.0f, 0.0f, 1.0f};
}

}  // namespace

ScreenAlertByHit::ScreenAlertByHit()
    : texture_(ResourceManager::GetInstance().GetTexture("data/UI/ScreenHitAlert03.png")) {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    x_ = static_cast<std::int32_t>(present.backBufferWidth) / 2 - width_ / 2;
    y_ = static_cast<std::int32_t>(present.backBufferHeight) / 2 - height_ / 2;
}

// A blast centred on the player, or a camera looking straight down, leaves a direction with no extent in the
// ground plane: the alert then stands unturned instead of taking the angle of a zero vector (acos(0), 90 degrees,
// or NaN from an unnormalisable one).
float ScreenAlertByHit::AngleFromCamera(const plat::Vec3& direction) {
    const plat::Vec3 forward = Flattened(CameraForward());
    const plat::Vec3 toward = Flattened(direction);
    if (plat::LengthSquared(forward) == 0.0f || plat::LengthSquared(toward) == 0.0f) return 0.0f;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(plat::Dot(forward, toward), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kDegreesPerRadian;
    // acos gives only 0 to 180 degrees, so the cross term supplies the side: looking along +z, a
    // source at +x gives +90 and one at -x gives -90.
    return forward.z * toward.x - forward.x * toward.z < 0.0f ? -angle : angle;
}

void ScreenAlertByHit::Aim(ALERT_INFO& alert) const {
    alert.angle = AngleFromCamera(alert.direction);
    const float halfWidth = static_cast<float>(width_) / 2.0f;
    const float halfHeight = static_cast<float>(height_) / 2.0f;
    // Moves the image's centre, 350 pixels in from each edge, to the origin, turns it there and
    // moves it back; a bare rotation would swing the image about its corner.
    alert.rotation = plat::MatrixTranslation(-halfWidth, -halfHeight, 0.0f) *
        plat::MatrixRotationZ(alert.angle * kRadiansPerDegree) * plat::MatrixTranslation(halfWidth, halfHeight, 0.0f);
}

void ScreenAlertByHit::AddAlert(float damage, const plat::Vec3& direction) {
    auto alert = std::make_shared<ALERT_INFO>();
    alert->direction = Flattened(direction);
    // Damage counts up to 30, so 10 gives a strength of 85 and 30 or more gives 255.
    std::int32_t strength = static_cast<std::int32_t>(std::min(damage, kMaxCountedDamage) * kStrengthPerDamage);
    // Strength does not fade with alpha, so a second hit of 10 while the first alert is still
    // listed gives 170. The cap at 255 keeps green and blue from dropping below zero in Draw.
    if (!alerts_.empty()) strength = std::clamp(alerts_.back()->strength + strength, 0, 255);
    alert->strength = strength;
    Aim(*alert);
    alerts_.push_back(std::move(alert));
}

void ScreenAlertByHit::Update() {
    for (auto it = alerts_.begin(); it != alerts_.end();) {
        ALERT_INFO& alert = **it;
        Aim(alert);
        alert.alpha -= kAlphaStep;
        // From 200 in steps of 7, alpha is 4 after 28 updates and the 29th removes the alert.
        // erase returns the following element, which keeps the loop valid.
        it = alert.alpha < 1 ? alerts_.erase(it) : std::next(it);
    }
}

void ScreenAlertByHit::Draw() {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    for (const std::shared_ptr<ALERT_INFO>& alert : alerts_) {
        const plat::Color color = plat::MakeArgb(static_cast<unsigned>(alert->alpha), static_cast<unsigned>(alert->red),
                                                 static_cast<unsigned>(alert->green - alert->strength),
                                                 static_cast<unsigned>(alert->blue - alert->strength));
        sprites.DrawSpriteTransformed(texture_, x_, y_, width_, height_, alert->rotation, color);
    }
}
