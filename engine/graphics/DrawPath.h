// DrawPath: the runtime switches of the 3D drawing path, all on in the game. Off, a frame is drawn as the game
// first drew it: every mesh submitted whole to every pass, the ground and sky before the objects and vehicles,
// every shading term computed. The frame benchmark alternates the two paths frame by frame and the same-picture
// test compares them.
//
// MainPassCounter counts what the rasteriser does in a world's main pass (between the shadow pass and the
// queued quads) in one armed frame, for the frame benchmark. Main thread only.
#pragma once

#include <optional>

#include "platform/gfx/PipelineCounter.h"

struct DrawPath {
    bool cull = true;       // meshes and ground chunks outside a pass's volume are not submitted
    bool order = true;      // the opaque world before the ground and sky, so that hidden fragments go unshaded
    bool skipTerms = true;  // shading terms known to be zero for a whole draw are left out

    static DrawPath& Current();
    // Every switch on, or every switch off.
    void SetAll(bool on) { cull = order = skipTerms = on; }
};

class MainPassCounter {
public:
    static MainPassCounter& GetInstance();

    // Counts the next main pass that Begin and End enclose.
    void Arm() { armed_ = true; }
    void Begin();
    void End();
    // The counts of the last armed main pass, once; nothing when none has run since.
    std::optional<plat::PipelineCounts> Take();

private:
    MainPassCounter() = default;
    plat::PipelineCounter counter_;
    bool armed_ = false;
    bool counting_ = false;
    std::optional<plat::PipelineCounts> counts_;
};

// Encloses a world's main pass for MainPassCounter.
class MainPassScope {
public:
    MainPassScope() { MainPassCounter::GetInstance().Begin(); }
    ~MainPassScope() { MainPassCounter::GetInstance().End(); }
    MainPassScope(const MainPassScope&) = delete;
    MainPassScope& operator=(const MainPassScope&) = delete;
};
