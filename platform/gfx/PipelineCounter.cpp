// GL's pipeline-statistics and occlusion queries behind PipelineCounter.
#include "platform/gfx/PipelineCounter.h"

#include <epoxy/gl.h>

namespace plat {

namespace {

// In the order of PipelineCounts' fields.
constexpr GLenum kTargets[] = {GL_PRIMITIVES_SUBMITTED_ARB, GL_CLIPPING_OUTPUT_PRIMITIVES_ARB,
                               GL_FRAGMENT_SHADER_INVOCATIONS_ARB, GL_SAMPLES_PASSED};

}  // namespace

bool PipelineCounter::Supported() { return epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"); }

void PipelineCounter::Begin() {
    // A Begin while counting is already on is ignored, since GL allows one active query per
    // target.
    if (counting_ || !Supported()) return;
    for (std::size_t i = 0; i < kQueryCount; ++i) {
        // The query objects are generated on the first counted Begin and reused by later ones.
        if (!queries_[i]) queries_[i] = gl::Query::Generate();
        glBeginQuery(kTargets[i], queries_[i].Get());
    }
    counting_ = true;
}

PipelineCounts PipelineCounter::End() {
    if (!counting_) return {};
    counting_ = false;
    GLuint64 values[kQueryCount] = {};
    // Every query is ended before a result is fetched: GL refuses to read a query that is still
    // active, and fetching GL_QUERY_RESULT blocks until the value is ready.
    for (std::size_t i = 0; i < kQueryCount; ++i) glEndQuery(kTargets[i]);
    for (std::size_t i = 0; i < kQueryCount; ++i) glGetQueryObjectui64v(queries_[i].Get(), GL_QUERY_RESULT, &values[i]);
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace plat
