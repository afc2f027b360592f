// The bullet-hole toy.
#include "scene/BulletHole.h"
#include "engine/util/Angles.h"

#include <algorithm>

#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Utility.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix.h"
#include "platform/os/KeyState.h"
#include "platform/os/Random.h"
#include "scene/ScreenLayout.h"

namespace {

constexpr const char* kTexturePath = "data/effect/BulletHole02.png";
constexpr const char* kShotPath = "data/Sound/SE/Turret06.wav";

}  // namespace

BulletHole::BulletHole() {
    texture_.Load(kTexturePath, true);
    if (!shotSound_.Load(kShotCopies, false, kShotPath))
        plat::LogWarning("scene", "%s did not load: the bullet-hole toy shoots silently", kShotPath);
}

void BulletHole::Update() {
    mouse_ = Utility::GetInstance().GetMousePosition();
    // Held, not pressed: read straight from the key state so the menus' own press edges stay untouched.
    if (plat::IsKeyDown(plat::key::kLeftButton)) {
        if (holdCounter_ % kShotInterval == 0) Shoot();
        ++holdCounter_;
    } else {
        holdCounter_ = 0;
    }
    AgeHoles();
}

void BulletHole::Shoot() {
    // The size is drawn before the turn.
    const std::int32_t size = plat::Random() % 101 + 120;
    const float rotation = static_cast<float>(plat::Random() % 360);
    holes_.push_back(BULLET_HOLE{mouse_.x, mouse_.y, rotation, size, 255});
    shotSound_.Play(0, plat::Vec3{});
}

void BulletHole::AgeHoles() {
    const std::size_t fading = holes_.size() > kLastingHoles ? holes_.size() - kLastingHoles : 0;
    for (std::size_t i = 0; i < fading; ++i) holes_[i].alpha -= kFadePerFrame;
    std::erase_if(holes_, [](const BULLET_HOLE& hole) { return hole.alpha < 1; });
}

void BulletHole::Draw(int red, int green, int blue) {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    for (const BULLET_HOLE& hole : holes_) {
        // Turned about its own centre: the sprite is scaled to size x size before this transform.
        const float half = static_cast<float>(hole.size) / 2.0f;
        const plat::Matrix turn = plat::MatrixTranslation(-half, -half, 0.0f) *
            plat::MatrixRotationZ(hole.rotation * kRadiansPerDegree) * plat::MatrixTranslation(half, half, 0.0f);
        sprites.DrawSpriteTransformed(&texture_, hole.x - hole.size / 2, hole.y - hole.size / 2, hole.size, hole.size,
                                      turn, ScreenColor(hole.alpha, red, green, blue));
    }
}
