// Move-only owners of GL object names (internal to platform/gfx): buffers, textures, renderbuffers,
// framebuffers, samplers, vertex arrays, queries, programs and shaders.
//
// An owner deletes its name when it is destroyed or reset, on whatever thread that happens (GlContext.h's
// ThreadScope gives that thread a context). A name made for an earlier device is never deleted nor handed out:
// its context is gone and the same number may name another object of the current device now. An empty owner
// (name 0) is valid everywhere: it deletes nothing and gives 0, which GL reads as "none".
//
// Framebuffers, vertex arrays and queries are not shared between contexts: their owners are made and destroyed on the
// drawing thread only.
#pragma once

#include <utility>

#include "platform/gfx/GlContext.h"

namespace plat::gl {

enum class ObjectKind { Buffer, Texture, Renderbuffer, Framebuffer, Sampler, VertexArray, Query, Program, Shader };

// A new name of `kind` on the calling thread's current context (glGen*); not for programs and shaders, which
// are made by glCreateProgram and glCreateShader and then adopted.
unsigned GenerateName(ObjectKind kind);
// Deletes `name` if it was made for the current device (`generation`, see Generation in GlContext.h).
void DeleteName(ObjectKind kind, unsigned name, unsigned generation);

// Owners of `kind` that hold a name now, over every thread and device: a count that keeps rising over a long
// run is a leak. An owner counts from Adopt until Reset, whether or not its device still lives.
int LiveObjectCount(ObjectKind kind);
void CountOwner(ObjectKind kind, int change);

template <ObjectKind Kind>
class Object {
public:
    Object() = default;
    // A new object of this kind.
    static Object Generate() { return Adopt(GenerateName(Kind)); }
    // Owns a name made elsewhere (0 gives an empty owner).
    static Object Adopt(unsigned name) {
        Object object;
        object.name_ = name;
        object.generation_ = name ? Generation() : 0u;
        if (name) CountOwner(Kind, 1);
        return object;
    }

    ~Object() { Reset(); }
    Object(Object&& other) noexcept
        : name_(std::exchange(other.name_, 0u)), generation_(std::exchange(other.generation_, 0u)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0u);
            generation_ = std::exchange(other.generation_, 0u);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The name as made, for the drawing thread while its device lives (no check, as it is used on every draw).
    unsigned Get() const { return name_; }
    // The name, or 0 when empty or made for an earlier device: for objects that may outlive their device.
    unsigned Live() const { return name_ && Current(generation_) ? name_ : 0u; }
    explicit operator bool() const { return name_ != 0; }

    // Deletes the object; the owner is empty afterwards.
    void Reset() {
        if (name_) CountOwner(Kind, -1);
        DeleteName(Kind, std::exchange(name_, 0u), generation_);
        generation_ = 0;
    }

private:
    unsigned name_ = 0;
    unsigned generation_ = 0;
};

using Buffer = Object<ObjectKind::Buffer>;
using Texture = Object<ObjectKind::Texture>;
using Renderbuffer = Object<ObjectKind::Renderbuffer>;
using Framebuffer = Object<ObjectKind::Framebuffer>;
using Sampler = Object<ObjectKind::Sampler>;
using VertexArray = Object<ObjectKind::VertexArray>;
using Query = Object<ObjectKind::Query>;
using Program = Object<ObjectKind::Program>;
using Shader = Object<ObjectKind::Shader>;

}  // namespace plat::gl
