/*
 * Turns tyre positions into strips of quads lying on the ground. Lay appends one matrix per tyre,
 * built from the velocity, to that tyre's deque, and Queue joins consecutive matrices into
 * segments each frame, so the place in the deque decides both a segment's fading and its stretch
 * of the texture.
 */
#include "combat/vehicles/TireMarks.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"

#include <algorithm>

namespace {

constexpr float kMarkBelowTire = 0.3f;
constexpr float kMarkSpacing = 0.3f;
constexpr float kMarkHalfWidth = 0.2f;
constexpr plat::Color kMarkSand = 0xAAA08C;

void SetRow(plat::Matrix& m, int row, const plat::Vec3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

}  // namespace

TireMarks::TireMarks() : texture_(ResourceManager::GetInstance().GetTexture(kTexturePath)), trails_(kTrailCount) {}

void TireMarks::Clear() {
    // Empties the deques but keeps the four of them, which Lay fills by index; the next mark then
    // starts a new strip instead of being joined to the old one.
    for (std::deque<plat::Matrix>& trail : trails_) trail.clear();
}

void TireMarks::Lay(const std::array<plat::Vec3, kTrailCount>& tyres, const plat::Vec3& velocity, bool moving) {
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        std::deque<plat::Matrix>& trail = trails_[i];
        const plat::Vec3 point = tyres[i] - plat::Vec3{0.0f, kMarkBelowTire, 0.0f};
        // The empty test comes first, since back() on an empty deque is undefined.
        if (!trail.empty() && !(plat::Length(point - trail.back().Translation()) >= kMarkSpacing && moving)) continue;
        const plat::Vec3 forward = plat::Normalize(velocity);
        // side is horizontal, while forward may slope with the motion; for a forward of (0, 0, 1)
        // side is (1, 0, 0) and up is (0, 1, 0).
        const plat::Vec3 side = plat::Normalize(plat::Cross({0.0f, 1.0f, 0.0f}, forward));
        const plat::Vec3 up = plat::Normalize(plat::Cross(forward, side));
        plat::Matrix mark;
        SetRow(mark, 0, side);
        SetRow(mark, 1, up);
        SetRow(mark, 2, forward);
        mark.SetTranslation(point);
        trail.push_back(mark);
        if (trail.size() > kMaxMarks) trail.pop_front();
    }
}

void TireMarks::Queue() const {
    plat::GpuTexture* texture = texture_ ? texture_->texture.get() : nullptr;
    const plat::Matrix identity;
    const plat::Vec3 leftEdge{-kMarkHalfWidth, 0.0f, 0.0f};
    const plat::Vec3 rightEdge{kMarkHalfWidth, 0.0f, 0.0f};
    for (const std::deque<plat::Matrix>& trail : trails_) {
        const int count = static_cast<int>(trail.size());
        if (count < 2) continue;
        // A mark's two edge points end one segment and start the next: each is transformed once, every frame
        // for every mark of every trail.
        plat::Vec3 left = plat::TransformCoord(leftEdge, trail.front());
        plat::Vec3 right = plat::TransformCoord(rightEdge, trail.front());
        for (int i = 0; i + 1 < count; ++i) {
            const plat::Matrix& next = trail[static_cast<std::size_t>(i) + 1];
            const plat::Vec3 nextLeft = plat::TransformCoord(leftEdge, next);
            const plat::Vec3 nextRight = plat::TransformCoord(rightEdge, next);
            const plat::Vec3 corners[4] = {left, right, nextRight, nextLeft};
            left = nextLeft;
            right = nextRight;
            // The newest 100 segments are equally dark; the older ones fade out toward the trail's end.
            const int age = std::max(count - i - 1, 100);
            // Alpha is 120 for an age of 100, 60 for 150 and 1 for 199, the oldest segment of a
            // full trail. A kMaxMarks above 201 would let 200 - age go below 0.
            const auto alpha = static_cast<plat::Color>(static_cast<float>(200 - age) * 1.2f);
            // The corners are already in world space, hence the identity matrix.
            QuadBatch::GetInstance().AddQuadCorners(corners, (alpha << 24) + kMarkSand, identity, false, texture, 0.0f,
                                                    static_cast<float>(i) / 200.0f, 1.0f,
                                                    static_cast<float>(i + 1) / 200.0f);
        }
    }
}
