// TireMarks: the jeep's four tyre-mark trails. While the jeep is on the ground each tyre lays a mark 0.3 below
// its centre, turned to the direction of motion: the first mark of an empty trail at once, every later one only
// while the jeep moves and once the tyre is 0.3 past the trail's newest mark. A trail keeps its newest 200.
// Every frame the trails are queued into the quad batch as strips of sand-coloured quads.
// Made with its jeep on a world's loading thread, used on the main thread afterwards; no lock.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

class TireMarks {
public:
    static constexpr int kTrailCount = 4;
    static constexpr std::size_t kMaxMarks = 200;
    static constexpr const char* kTexturePath = "data/chara/jeep/TireMarks02.png";

    // Four empty trails and the mark texture from the resource cache.
    TireMarks();

    // One mark per tyre where the rule above allows it; `tyres` are the tyre centres in the world, `moving`
    // whether the jeep is fast enough to leave a trail.
    void Lay(const std::array<plat::Vec3, kTrailCount>& tyres, const plat::Vec3& velocity, bool moving);
    // Queues this frame's tyre-mark quads into the quad batch.
    void Queue() const;
    // Empties every trail.
    void Clear();

    // Per tyre, the marks left on the ground, oldest first: rows side, up, forward and the mark's position.
    const std::vector<std::deque<plat::Matrix>>& Trails() const { return trails_; }

private:
    Texture* texture_ = nullptr;  // not owned
    std::vector<std::deque<plat::Matrix>> trails_;
};
