// Dump section "stats": what a long run must not keep growing. The process's memory (resident now and at its
// peak, and the heap's bytes in use), the GL objects that owners hold, per kind and in total, the sound
// device's OpenAL sources and buffers, and the resource cache's entries. Everything but the cache may be read
// while a world loads (the counts are the platform's own, kept under lock or atomically); the cache is being
// filled by the loading thread then, so its count is null.
#include <cstdint>

#include "ScenarioRegistry.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "platform/gfx/GlObject.h"
#include "platform/os/MemoryUse.h"

namespace scenario {

namespace {

struct NamedKind {
    const char* name;
    plat::gl::ObjectKind kind;
};

constexpr NamedKind kGlKinds[] = {
    {"buffers", plat::gl::ObjectKind::Buffer},
    {"textures", plat::gl::ObjectKind::Texture},
    {"renderbuffers", plat::gl::ObjectKind::Renderbuffer},
    {"framebuffers", plat::gl::ObjectKind::Framebuffer},
    {"samplers", plat::gl::ObjectKind::Sampler},
    {"vertexArrays", plat::gl::ObjectKind::VertexArray},
    {"programs", plat::gl::ObjectKind::Program},
    {"shaders", plat::gl::ObjectKind::Shader},
};

void WriteGlObjects(JsonWriter& json) {
    json.BeginObject();
    int total = 0;
    for (const NamedKind& kind : kGlKinds) {
        const int count = plat::gl::LiveObjectCount(kind.kind);
        json.Key(kind.name).Value(count);
        total += count;
    }
    json.Key("total").Value(total);
    json.EndObject();
}

const RegisterDumpSection statsSection(
    "stats",
    [](JsonWriter& json) {
        const plat::MemoryUse memory = plat::ReadMemoryUse();
        const plat::SoundDevice& sound = SoundManager::GetInstance().GetDevice();
        json.BeginObject();
        json.Key("residentBytes").Value(static_cast<std::int64_t>(memory.residentBytes));
        json.Key("peakResidentBytes").Value(static_cast<std::int64_t>(memory.peakResidentBytes));
        json.Key("heapBytes").Value(static_cast<std::int64_t>(memory.heapBytes));
        json.Key("gl");
        WriteGlObjects(json);
        json.Key("alSources").Value(static_cast<std::int64_t>(sound.SourceCount()));
        json.Key("alBuffers").Value(static_cast<std::int64_t>(sound.BufferCount()));
        json.Key("resourceEntries");
        const bool loading = WorldLoadingProbe() && WorldLoadingProbe()();
        loading ? json.Null() : json.Value(static_cast<std::int64_t>(ResourceManager::GetInstance().EntryCount()));
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
