// The drawing path's switches and the main pass's counter.
#include "engine/graphics/DrawPath.h"

#include <utility>

DrawPath& DrawPath::Current() {
    static DrawPath path;
    return path;
}

MainPassCounter& MainPassCounter::GetInstance() {
    static MainPassCounter instance;
    return instance;
}

void MainPassCounter::Begin() {
    if (!armed_) return;
    // Disarming at once makes one Arm cover one pass.
    armed_ = false;
    counting_ = true;
    counter_.Begin();
}

void MainPassCounter::End() {
    if (!counting_) return;
    counting_ = false;
    counts_ = counter_.End();
}

// Moving from the optional alone would leave it engaged, and a second Take would return a result
// again.
std::optional<plat::PipelineCounts> MainPassCounter::Take() { return std::exchange(counts_, std::nullopt); }
