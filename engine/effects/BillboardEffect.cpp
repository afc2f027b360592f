/*
 * Supplies the steps from which the smoke effects build, move and draw their particles. A particle
 * keeps roll, scale and position as separate matrices, so each can change alone; BillboardWorld
 * joins them only when a quad is queued. StepBillboards in the header calls these helpers in a
 * fixed order for each particle.
 */
#include "engine/effects/BillboardEffect.h"
#include "engine/util/Angles.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/ViewMatrices.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/MatrixHelpers.h"
#include "platform/os/Random.h"

namespace {}  // namespace

plat::Color PackColor(int alpha, int red, int green, int blue) {
    // Channels are not clamped: a green of 256 would set red's lowest bit. Alpha 255 with 165,
    // 155, 105 packs to 0xFFA59B69.
    return static_cast<plat::Color>(alpha) << 24 | static_cast<plat::Color>(red) << 16 |
        static_cast<plat::Color>(green) << 8 | static_cast<plat::Color>(blue);
}

plat::Color ParticleColor(const SMOKE_PARTICLE& particle) {
    return PackColor(static_cast<int>(particle.alpha), particle.red, particle.green, particle.blue);
}

plat::Matrix CameraFacing() {
    plat::Matrix billboard;
    MatrixBillboard(billboard);
    return billboard;
}

plat::Matrix BillboardWorld(const SMOKE_PARTICLE& particle, const plat::Matrix& billboard) {
    // The order matters: roll acts while the quad still lies in its own plane, and position comes
    // last so that neither rotation nor scale moves the particle's place.
    return particle.roll * billboard * particle.scale * particle.position;
}

std::unique_ptr<SMOKE_PARTICLE> NewParticle(const plat::Vec3& position, const plat::Vec3& velocity) {
    auto particle = std::make_unique<SMOKE_PARTICLE>();
    particle->position = plat::MatrixTranslation(position);
    particle->velocity = velocity;
    return particle;
}

void SetColor(SMOKE_PARTICLE& particle, float alpha, int red, int green, int blue) {
    particle.alpha = alpha;
    particle.red = red;
    particle.green = green;
    particle.blue = blue;
}

void SetScaleAndRoll(SMOKE_PARTICLE& particle, float scale, float degrees) {
    particle.scale = plat::MatrixScaling(scale, scale, scale);
    particle.roll = RollMatrix(degrees);
}

// n must not be 0, and n itself is never drawn: RandomBelow(6) gives at most 5.
int RandomBelow(int n) { return plat::Random() % n; }

plat::Matrix RollMatrix(float degrees) { return plat::MatrixRotationZ(degrees * kRadiansPerDegree); }

plat::Matrix DirectionFrame(const plat::Vec3& direction) {
    plat::Matrix frame;
    MatrixLookAtPoint(frame, direction, {0.0f, 1.0f, 0.0f});
    return frame;
}

void MoveParticle(SMOKE_PARTICLE& particle) { MoveParticleBy(particle, particle.velocity); }

void MoveParticleBy(SMOKE_PARTICLE& particle, const plat::Vec3& offset) {
    particle.position.SetTranslation(particle.position.Translation() + offset);
}

void GrowParticle(SMOKE_PARTICLE& particle, float factor) {
    // Growth compounds: a factor of 1.1 applied twice gives 1.21, not 1.2.
    particle.scale = particle.scale * plat::MatrixScaling(factor, factor, factor);
}

bool ProjectsIntoDepthRange(const plat::Vec3& position) {
    plat::Vec3 screen;
    WorldToScreen(screen, position);
    // Only depth is tested, so a point beside the picture but between the near and far planes
    // still passes.
    return screen.z >= 0.0f && screen.z <= 1.0f;
}

void QueueBillboard(const SMOKE_PARTICLE& particle, const plat::Matrix& billboard, const BillboardRules& rules,
                    const Texture* texture) {
    // Both the cache entry and the platform texture inside it can be null. Returning here skips
    // only the quad; the caller goes on to fade the particle.
    if (!texture || !texture->texture) return;
    QuadBatch::GetInstance().AddQuad(rules.quadSize, rules.quadSize, ParticleColor(particle),
                                     BillboardWorld(particle, billboard), rules.additive, texture->texture.get(), 0.0f,
                                     0.0f, 1.0f, 1.0f);
}

BillboardEffect::BillboardEffect(const std::string& texturePath)
    : texture_(ResourceManager::GetInstance().GetTexture(texturePath)) {}
