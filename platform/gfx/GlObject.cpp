// Making and deleting GL names per object kind, for the owners of GlObject.h.
#include "platform/gfx/GlObject.h"

#include <epoxy/gl.h>

#include <array>
#include <atomic>
#include <cassert>

namespace plat::gl {

namespace {

// Generates and deletes GL names by object kind, and keeps an atomic tally of owners for each
// kind. An owner gets its name from GenerateName, reports itself through CountOwner, and later
// hands the name to DeleteName with the generation it was made in. The tallies are the only state
// kept here. The array size comes from the last enumerator, so a kind added after Shader would
// index past the end.
constexpr std::size_t kKindCount = static_cast<std::size_t>(ObjectKind::Shader) + 1;

// Owners are made and reset on the drawing and the loading thread alike.
std::array<std::atomic<int>, kKindCount>& OwnerCounts() {
    // Built at the first call and starting at zero, so it is ready whichever owner asks first.
    static std::array<std::atomic<int>, kKindCount> counts{};
    return counts;
}

}  // namespace

int LiveObjectCount(ObjectKind kind) { return OwnerCounts()[static_cast<std::size_t>(kind)].load(); }

void CountOwner(ObjectKind kind, int change) { OwnerCounts()[static_cast<std::size_t>(kind)] += change; }

// Opens no ThreadScope, unlike DeleteName: the caller must already hold one.
unsigned GenerateName(ObjectKind kind) {
    GLuint name = 0;
    switch (kind) {
        case ObjectKind::Buffer: glGenBuffers(1, &name); break;
        case ObjectKind::Texture: glGenTextures(1, &name); break;
        case ObjectKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case ObjectKind::Framebuffer: glGenFramebuffers(1, &name); break;
        case ObjectKind::Sampler: glGenSamplers(1, &name); break;
        case ObjectKind::VertexArray: glGenVertexArrays(1, &name); break;
        case ObjectKind::Query: glGenQueries(1, &name); break;
        case ObjectKind::Program:
        // With asserts compiled out the name stays 0, which Adopt turns into an empty owner.
        case ObjectKind::Shader: assert(!"programs and shaders are created, then adopted"); break;
    }
    return name;
}

void DeleteName(ObjectKind kind, unsigned name, unsigned generation) {
    // Tested before a scope is opened, so empty and stale owners need no context.
    if (name == 0 || !Current(generation)) return;
    assert((OnDrawingThread() ||
            (kind != ObjectKind::Framebuffer && kind != ObjectKind::VertexArray && kind != ObjectKind::Query)) &&
           "framebuffers, vertex arrays and queries belong to the drawing thread's context");
    ThreadScope scope;
    if (!scope.Valid()) return;
    switch (kind) {
        case ObjectKind::Buffer: glDeleteBuffers(1, &name); return;
        case ObjectKind::Texture: glDeleteTextures(1, &name); return;
        case ObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &name); return;
        case ObjectKind::Framebuffer: glDeleteFramebuffers(1, &name); return;
        case ObjectKind::Sampler: glDeleteSamplers(1, &name); return;
        case ObjectKind::VertexArray: glDeleteVertexArrays(1, &name); return;
        case ObjectKind::Query: glDeleteQueries(1, &name); return;
        case ObjectKind::Program: glDeleteProgram(name); return;
        case ObjectKind::Shader: glDeleteShader(name); return;
    }
}

}  // namespace plat::gl
