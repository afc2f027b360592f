// PipelineCounter: what the rasteriser did between Begin and End on the drawing thread, counted by GL's
// pipeline-statistics queries and an occlusion query, so that a benchmark can say how many triangles a frame
// submits and how many fragments it shades per pixel. Begin and End pair up and do not nest; End waits for the
// rasteriser to finish the counted work.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/GlObject.h"

namespace plat {

struct PipelineCounts {
    std::uint64_t trianglesSubmitted = 0;  // primitives handed to the vertex stage
    std::uint64_t trianglesClipped = 0;    // primitives that leave clipping (what survives it, split or whole)
    std::uint64_t fragmentsShaded = 0;     // fragment-shader invocations (rasterised fragments)
    std::uint64_t fragmentsPassed = 0;     // samples that passed the depth test
};

class PipelineCounter {
public:
    // Whether the current context has pipeline-statistics queries (GL_ARB_pipeline_statistics_query).
    static bool Supported();

    void Begin();
    // The counts since Begin (all zero when the queries are not supported or Begin did not run).
    PipelineCounts End();

private:
    static constexpr std::size_t kQueryCount = 4;
    std::array<gl::Query, kQueryCount> queries_;
    bool counting_ = false;
};

}  // namespace plat
