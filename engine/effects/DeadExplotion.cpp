/*
 * Sets off a one-time blast and then plays it out frame by frame. Start fixes the position,
 * launches splinters and drives the camera, blur and sound at once; Update then advances the
 * splinters and queues the next fireball cell, while the splinter meshes wait for a separate
 * DrawSplinters call. Start has to come before the first Update, because the frame count runs from
 * construction and earlier updates would spend fireball cells at size zero. The count is not reset
 * by Start.
 */
#include "engine/effects/DeadExplotion.h"
#include "engine/util/Angles.h"

#include <algorithm>
#include <string>

#include "engine/camera/CameraManager.h"
#include "engine/effects/BillboardEffect.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/ViewMatrices.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"

namespace {

constexpr int kSheetCells = 8;
// A splinter is gone once it falls this fast.
constexpr float kLastFallSpeed = -0.9f;
constexpr int kSoundCount = 3;

// Turns the splinter's degrees per frame into one frame's rotation, used both for the starting
// attitude and for each later step.
plat::Matrix SpinStep(const SPLINTER_INFO& splinter) {
    return plat::MatrixRotationAxis(splinter.spinAxis, splinter.spin * kRadiansPerDegree);
}

}  // namespace

std::shared_ptr<DeadExplotion> CreateDeadExplotion() { return std::make_shared<DeadExplotion>(); }

// The distance is taken from the running behaviour's eye, whereas the blur uses the camera's own.
// At d = 100 the amplitude is 100 x 0.15 x 0.01 = 0.15. Beyond 200 units the current amplitude is
// left as it was rather than set to zero.
void ShakeCameraFromBlast(const plat::Vec3& position) {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    ActionBase* action = camera ? camera->GetAction() : nullptr;
    if (!action) return;
    const float d = plat::Length(position - action->GetEye());
    if (d <= DeadExplotion::kNearDistance)
        action->SetShakeAmplitude((DeadExplotion::kNearDistance - d) * 0.15f * 0.01f);
}

void QueueFireballCell(const Texture* sheet, const plat::Vec3& position, float size, unsigned frame,
                       plat::Color color) {
    if (!sheet || !sheet->texture) return;
    plat::Matrix world = CameraFacing();
    world.SetTranslation(position);
    // Frame 19 gives column 3 and row 2, so the quad takes u from 0.375 to 0.5 and v from 0.25 to
    // 0.375.
    const float column = static_cast<float>(frame % kSheetCells), row = static_cast<float>(frame / kSheetCells);
    QuadBatch::GetInstance().AddQuad(size, size, color, world, false, sheet->texture.get(), column / kSheetCells,
                                     row / kSheetCells, (column + 1.0f) / kSheetCells, (row + 1.0f) / kSheetCells);
}

DeadExplotion::DeadExplotion()
    : fireballTexture_(ResourceManager::GetInstance().GetTexture("data/effect/Explotion.png")),
      splinterMesh_(ResourceManager::GetInstance().GetMesh("data/chara/splinter01.x")) {
    for (int i = 1; i <= kSoundCount; ++i) {
        const std::string path = "data/Sound/SE/Explotion0" + std::to_string(i) + ".wav";
        // A sound that did not load still takes its slot. The list therefore keeps kSoundCount
        // entries and the random index in Start stays in range.
        sounds_.push_back(ResourceManager::GetInstance().GetSound(1, false, path));
    }
}

DeadExplotion::~DeadExplotion() = default;

void DeadExplotion::Clear() { splinters_.clear(); }

void DeadExplotion::Start(const plat::Vec3& position, float size) {
    // Must be stored first: LaunchSplinter and BlurScreen read the member, not the argument.
    position_ = position;
    const int count = RandomBelow(5) + 15;
    for (int i = 0; i < count; ++i) LaunchSplinter();
    fireballSize_ = size;
    ShakeCameraFromBlast(position_);
    BlurScreen();
    Sound* sound = sounds_[static_cast<std::size_t>(RandomBelow(kSoundCount))];
    if (sound) sound->Play(0, position_);
}

void DeadExplotion::LaunchSplinter() {
    auto splinter = std::make_unique<SPLINTER_INFO>();
    splinter->velocity.x = static_cast<float>(RandomBelow(51) - 25) * 0.018f;
    // Upward speed starts between 0.18 and 0.72. Losing 0.02 per update, a splinter reaches the
    // removal speed after roughly 54 to 81 updates; there is no ground test, so height plays no
    // part in its end.
    splinter->velocity.y = static_cast<float>(RandomBelow(31) + 10) * 0.018f;
    splinter->velocity.z = static_cast<float>(RandomBelow(51) - 25) * 0.018f;
    splinter->spin = static_cast<float>(RandomBelow(41) - 20);
    splinter->spinAxis.x = static_cast<float>(RandomBelow(21) - 10) * 0.1f;
    splinter->spinAxis.y = static_cast<float>(RandomBelow(21) - 10) * 0.1f;
    splinter->spinAxis.z = static_cast<float>(RandomBelow(21) - 10) * 0.1f;
    const float scale = static_cast<float>(RandomBelow(101) + 50) * 0.01f;
    splinter->scale = plat::MatrixScaling(scale, scale, scale);
    // One axis in about 9 000 is zero: that splinter flies without turning.
    splinter->rotation = SpinStep(*splinter);
    splinter->position = position_;
    splinters_.push_back(std::move(splinter));
}

void DeadExplotion::BlurScreen() const {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera) return;
    PostEffect& post = PostEffect::GetInstance();
    // Capping the distance keeps the power from going negative: 50 units away gives 0.75, 200 or
    // more gives 0. The power is set before the checks on the blur effect, so it changes even when
    // the centre cannot be passed on.
    const float d = std::min(plat::Length(camera->GetEye() - position_), kNearDistance);
    post.SetBlurPower((kNearDistance - d) / kNearDistance);

    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    plat::Effect* blur = post.GetShockBlur() ? post.GetShockBlur()->GetEffect() : nullptr;
    // The zero-size test guards the divisions below.
    if (!blur || present.backBufferWidth == 0 || present.backBufferHeight == 0) return;
    plat::Vec3 screen;
    WorldToScreen(screen, position_);
    // The shader takes the centre as a fraction of the back buffer, so x = 960 on a width of 1920
    // becomes 0.5.
    const float centre[2] = {screen.x / static_cast<float>(present.backBufferWidth),
                             screen.y / static_cast<float>(present.backBufferHeight)};
    blur->SetValue("g_CenterTexel", centre, sizeof centre);
}

void DeadExplotion::Update() {
    for (auto it = splinters_.begin(); it != splinters_.end();) {
        SPLINTER_INFO& splinter = **it;
        splinter.velocity.y -= gravity_;
        splinter.position += splinter.velocity;
        // The step is multiplied on after the accumulated tumble, so the splinter keeps turning
        // about the same fixed axis.
        splinter.rotation = splinter.rotation * SpinStep(splinter);
        it = splinter.velocity.y <= kLastFallSpeed ? splinters_.erase(it) : it + 1;
    }
    // Leaves only after the splinter loop, since splinters may outlast the 64 fireball frames.
    if (fireballFrame_ >= kFireballFrames) return;
    QueueFireballCell(fireballTexture_, position_, fireballSize_, fireballFrame_, 0xFFFFFFFF);
    ++fireballFrame_;
}

void DeadExplotion::DrawSplinters() {
    if (!splinterMesh_) return;
    ToonShader& toon = ToonShader::GetInstance();
    for (const auto& splinter : splinters_) {
        // Translation comes last so that the mesh tumbles and scales about its own origin before
        // being moved into place.
        toon.SetMatrix("mW", splinter->rotation * splinter->scale * plat::MatrixTranslation(splinter->position));
        toon.DrawMesh(splinterMesh_);
    }
}
