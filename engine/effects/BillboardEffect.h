// BillboardEffect: the shared body of the smoke, dust and fire effects, whose particles are camera-facing
// quads: the particle record, the one texture and the particle list, and the common frame step. Each frame a
// particle moves by its velocity (the velocity before this frame's damping), then the member changes its
// velocity, roll and scale, and the particle is queued as
//     world = roll x B x scale x position
// with B the inverse of the view transform set on the device, translation cleared (during a world update the
// view of the previous frame's draw): it faces the camera, rolled about the view axis, scaled in world axes.
// Then it fades by the member's step and is removed once faded out; the quad used the alpha before the fade.
// A texture that did not load queues no quads; the particles still move and fade. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/EffectBase.h"
#include "engine/graphics/Texture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

struct SMOKE_PARTICLE {
    plat::Vec3 velocity;    // units per frame
    plat::Matrix position;  // a translation: the particle's place
    plat::Matrix roll;      // about the view axis
    plat::Matrix scale;
    float alpha = 0.0f;  // 0..255; whole numbers except in the run smoke
    int red = 0, green = 0, blue = 0;
    float rate = 0.0f;  // the member's own value: growth rate (landing smoke), spin in degrees (firing smoke)
    int counter = 0;    // sheet frame counter (damage smoke)
};

using SmokeList = std::vector<std::unique_ptr<SMOKE_PARTICLE>>;

// What a member does with its particles each frame besides moving them.
struct BillboardRules {
    float quadSize = 1.0f;
    bool additive = false;
    float fade = 0.0f;          // alpha -= fade after the quad is queued
    bool removeAtZero = false;  // removed at alpha 0 or below (else below 1)
    bool onlyOnScreen = false;  // queued only while the position projects to a depth in [0, 1]
};

// alpha << 24 | red << 16 | green << 8 | blue.
plat::Color PackColor(int alpha, int red, int green, int blue);
// The particle's colour, its alpha truncated.
plat::Color ParticleColor(const SMOKE_PARTICLE& particle);
// The inverse of the device's view transform with its translation cleared (identity without a device).
plat::Matrix CameraFacing();
// roll x billboard x scale x position.
plat::Matrix BillboardWorld(const SMOKE_PARTICLE& particle, const plat::Matrix& billboard);
// A particle at `position` moving by `velocity`: identity roll and scale, everything else 0.
std::unique_ptr<SMOKE_PARTICLE> NewParticle(const plat::Vec3& position, const plat::Vec3& velocity = {});
// The particle's alpha and colour.
void SetColor(SMOKE_PARTICLE& particle, float alpha, int red, int green, int blue);
// A uniform scale and a roll of `degrees` about the view axis.
void SetScaleAndRoll(SMOKE_PARTICLE& particle, float scale, float degrees);
// r(n): the next draw of the thread's generator modulo n.
int RandomBelow(int n);
// A rotation of `degrees` about z.
plat::Matrix RollMatrix(float degrees);
// A rotation frame whose z axis points along `direction` (up (0, 1, 0)); a direction along the up axis gives
// a frame that keeps only the z component, never NaN.
plat::Matrix DirectionFrame(const plat::Vec3& direction);

// position += velocity.
void MoveParticle(SMOKE_PARTICLE& particle);
// position += offset.
void MoveParticleBy(SMOKE_PARTICLE& particle, const plat::Vec3& offset);
// scale = scale x a uniform scaling by `factor`.
void GrowParticle(SMOKE_PARTICLE& particle, float factor);
// Whether `position` projects with the device's current view to a depth in [0, 1].
bool ProjectsIntoDepthRange(const plat::Vec3& position);
// Queues the particle's quad, size x size, its colour, the whole texture, in the rules' list. Nothing for a
// null texture.
void QueueBillboard(const SMOKE_PARTICLE& particle, const plat::Matrix& billboard, const BillboardRules& rules,
                    const Texture* texture);

// The common frame step over `list`: for each particle, position += velocity, then `change(particle)`, then
// queued, faded and removed as `rules` say.
template <typename Change>
void StepBillboards(SmokeList& list, const BillboardRules& rules, const Texture* texture, Change&& change) {
    if (list.empty()) return;
    const plat::Matrix billboard = CameraFacing();
    for (auto it = list.begin(); it != list.end();) {
        SMOKE_PARTICLE& particle = **it;
        MoveParticle(particle);
        change(particle);
        if (!rules.onlyOnScreen || ProjectsIntoDepthRange(particle.position.Translation()))
            QueueBillboard(particle, billboard, rules, texture);
        particle.alpha -= rules.fade;
        const bool faded = rules.removeAtZero ? particle.alpha <= 0.0f : particle.alpha < 1.0f;
        it = faded ? list.erase(it) : it + 1;
    }
}

class BillboardEffect : public EffectBase {
public:
    void Clear() override { particles_.clear(); }
    const SmokeList& GetParticles() const { return particles_; }

protected:
    // The particle texture `texturePath` from the resource cache.
    explicit BillboardEffect(const std::string& texturePath);

    Texture* texture_;  // resource cache; null when it did not load
    SmokeList particles_;
};
