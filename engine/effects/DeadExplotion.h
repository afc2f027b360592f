// DeadExplotion: the explosion of a destroyed vehicle, drum or gas tank: 15 to 19 tumbling splinter meshes
// that fall under gravity, a 64-frame fireball from the 8x8 cells of data/effect/Explotion.png (once per
// explosion object), one of three explosion sounds, and, when the camera is near, a camera shake and a shock
// blur of the whole screen centred on the blast.
//
// The fireball faces the camera by the view transform set on the device when Update runs, which during a
// world update is the view of the previous frame's draw. A texture, mesh or sound that did not load leaves
// that element out; the rest proceeds. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/effects/EffectBase.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/sound/Sound.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

struct SPLINTER_INFO {
    plat::Vec3 position;
    plat::Vec3 velocity;    // units per frame
    plat::Vec3 spinAxis;    // not normalised; a zero axis leaves the splinter unturned
    plat::Matrix rotation;  // the accumulated tumble
    plat::Matrix scale;     // uniform
    float spin = 0.0f;      // degrees per frame
};

class DeadExplotion : public EffectBase {
public:
    static constexpr unsigned kFireballFrames = 64;
    // Within this distance of the camera a blast shakes it and blurs the screen.
    static constexpr float kNearDistance = 200.0f;

    // The fireball sheet, the splinter mesh and the sounds "data/Sound/SE/Explotion01.wav" to "...03.wav"
    // (one copy each, not positional) from the resource cache.
    DeadExplotion();
    ~DeadExplotion() override;

    // Sets the explosion off at `position` with a fireball `size` units wide: the splinters, the camera shake
    // (the running behaviour's amplitude (200 - d) x 0.0015 within 200 units of its eye), the blur power
    // (200 - min(d, 200)) / 200 from the camera's eye, set even when far, the blur centre on the blast, and one
    // of the three sounds. A second Start adds splinters and shakes, blurs and sounds again, but plays no
    // second fireball.
    void Start(const plat::Vec3& position, float size);
    // One frame: splinters fall and tumble (removed once falling at 0.9 per frame); while frames are left, the
    // next fireball cell is queued, camera-facing, in the alpha-blended list.
    void Update();
    // The splinters through the toon shader ("mW" set per splinter); called in the main pass.
    void DrawSplinters();
    // Deletes the splinters at once; a fireball still playing finishes.
    void Clear() override;

    const std::vector<std::unique_ptr<SPLINTER_INFO>>& GetSplinters() const { return splinters_; }
    unsigned GetFireballFrame() const { return fireballFrame_; }

private:
    void LaunchSplinter();
    void BlurScreen() const;

    Texture* fireballTexture_;  // resource cache; null when it did not load
    Mesh* splinterMesh_;        // resource cache
    std::vector<std::unique_ptr<SPLINTER_INFO>> splinters_;
    float gravity_ = 0.02f;  // units per frame squared
    plat::Vec3 position_;
    unsigned fireballFrame_ = 0;  // fireball cells shown, 0 to 64
    float fireballSize_ = 0.0f;
    std::vector<Sound*> sounds_;  // resource cache; entries may be null
};

std::shared_ptr<DeadExplotion> CreateDeadExplotion();

// The blast shake of explosions and shell landings: with the running camera behaviour's eye within 200 units
// of `position` at distance d, its shake amplitude becomes (200 - d) x 0.15 x 0.01. Nothing without a
// behaviour.
void ShakeCameraFromBlast(const plat::Vec3& position);
// Queues cell `frame` (0..63, row by row) of an 8x8 fireball sheet as a `size` x `size` alpha-blended quad
// facing the camera at `position`. Nothing for a null texture.
void QueueFireballCell(const Texture* sheet, const plat::Vec3& position, float size, unsigned frame, plat::Color color);
