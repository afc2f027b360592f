/*
 * Maps a damage ratio to a starting place in the smoke sheet and plays the sheet from there. The
 * start counter set at emission is the puff's whole clock: it picks the cell drawn and, once past
 * kLastCounter, ends the puff. Update moves, slows and grows the puffs and queues their quads
 * itself, so it has to run once per frame for the animation to keep its pace.
 */
#include "engine/effects/DamageSmoke.h"

#include <cmath>

#include "engine/graphics/QuadBatch.h"

namespace {

constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 6;
constexpr int kCountsPerCell = 4;

}  // namespace

// Counter 48 gives cell 12, column 4 and row 2. The highest counter drawn is 142, from a start
// past the end. It still falls in cell 35, column 3 and row 5, the bottom row, whereas 144 would
// already give row 6, outside the sheet.
DamageSmokeCell DamageSmokeCellAt(int counter) {
    DamageSmokeCell cell{};
    cell.cell = counter / kCountsPerCell;
    cell.column = cell.cell % kSheetColumns;
    // The row is the cell divided by the row count, not by the column count: the sheet's late cells are laid out
    // for exactly this walk through it.
    cell.row = cell.cell / kSheetRows;
    cell.uLeft = static_cast<float>(cell.column) / kSheetColumns;
    cell.vTop = static_cast<float>(cell.row) / kSheetRows;
    cell.uRight = static_cast<float>(cell.column + 1) / kSheetColumns;
    cell.vBottom = static_cast<float>(cell.row + 1) / kSheetRows;
    return cell;
}

// With a = 1 and b = 4 the start is 48 / 4 x 1 x 4 = 48, and with a equal to b about 192, past the
// end.
int DamageSmokeStartCounter(int a, int b) {
    const float start = 48.0f / static_cast<float>(b) * static_cast<float>(a) * 4.0f;
    // A range of 0 gives no number or an infinite one, which no int holds.
    constexpr float kPastTheEnd = static_cast<float>(DamageSmoke::kLastCounter + 1);
    // 2147483520 is the largest float below 2^31. Converting a value beyond int's range is
    // undefined behaviour, so the test must come before the cast.
    if (!std::isfinite(start) || std::fabs(start) >= 2147483520.0f) return static_cast<int>(kPastTheEnd);
    return static_cast<int>(start);
}

std::shared_ptr<DamageSmoke> CreateDamageSmoke() { return std::make_shared<DamageSmoke>(); }

DamageSmoke::DamageSmoke() : BillboardEffect("data/effect/DamageSmoke.png") {}

DamageSmoke::~DamageSmoke() = default;

void DamageSmoke::Emit(const plat::Vec3& position, int a, int b, float size) {
    // The size belongs to the effect, not the particle, so a new emission also resizes the puffs
    // already in the air.
    quadSize_ = size;
    const float vx = static_cast<float>(RandomBelow(100) - 50) * 0.001f;
    const float vz = static_cast<float>(RandomBelow(100) - 50) * 0.001f;
    const float scale = static_cast<float>(RandomBelow(100) + 50) * 0.01f;
    const float roll = static_cast<float>(RandomBelow(360));
    const int alpha = RandomBelow(150) + 106;

    auto particle = NewParticle(position, {vx, 0.12f, vz});
    SetScaleAndRoll(*particle, scale, roll);
    SetColor(*particle, static_cast<float>(alpha), 255, 255, 255);
    particle->counter = DamageSmokeStartCounter(a, b);
    particles_.push_back(std::move(particle));
}

void DamageSmoke::Update() {
    if (particles_.empty()) return;
    const plat::Matrix billboard = CameraFacing();
    for (auto it = particles_.begin(); it != particles_.end();) {
        SMOKE_PARTICLE& p = **it;
        MoveParticle(p);
        p.velocity.x *= 0.95f;
        p.velocity.z *= 0.95f;
        GrowParticle(p, 1.02f);
        if (texture_ && texture_->texture) {
            const DamageSmokeCell cell = DamageSmokeCellAt(p.counter);
            QuadBatch::GetInstance().AddQuad(quadSize_, quadSize_, ParticleColor(p), BillboardWorld(p, billboard),
                                             false, texture_->texture.get(), cell.uLeft, cell.vTop, cell.uRight,
                                             cell.vBottom);
        }
        // Counting after the draw gives a puff that starts past the end its one frame. The counter
        // also advances when the texture is absent, so puffs expire even if they cannot be drawn.
        ++p.counter;
        it = p.counter > kLastCounter ? particles_.erase(it) : it + 1;
    }
}
