// The path-keyed cache of meshes, textures and sounds.
#include "engine/resource/ResourceManager.h"

#include <cstdlib>

#include "engine/resource/CachedPtr.h"
#include "platform/log/Log.h"

namespace {

// The cached object of `path` in `cache`, else a new one loaded by `load`, kept only when it loaded.
template <class Resource, class LoadFunction>
Resource* FindOrLoad(std::map<std::string, std::unique_ptr<Resource>>& cache, const std::string& path,
                     LoadFunction load) {
    if (const auto found = cache.find(path); found != cache.end()) {
        return found->second.get();
    }
    auto resource = std::make_unique<Resource>();
    // On failure the unique_ptr deletes the new object here, before anything has entered the map.
    if (!load(*resource)) {
        return nullptr;
    }
    // The map owns the object through a unique_ptr, so the returned address stays the same when
    // later entries are added.
    return cache.emplace(path, std::move(resource)).first->second.get();
}

}  // namespace

ResourceManager& ResourceManager::GetInstance() {
    static ResourceManager instance;
    return instance;
}

ResourceManager::~ResourceManager() { Clear(); }

Mesh* ResourceManager::GetMesh(const std::string& path) {
    return FindOrLoad(meshes_, path, [&path](Mesh& mesh) { return mesh.Load(path); });
}

Texture* ResourceManager::GetTexture(const std::string& path) {
    return FindOrLoad(textures_, path, [&path](Texture& texture) { return texture.Load(path, true); });
}

// The path alone is the key: once a sound is cached, a request with another copyCount or is3D gets
// the existing object and its first settings.
Sound* ResourceManager::GetSound(std::uint32_t copyCount, bool is3D, const std::string& path) {
    return FindOrLoad(sounds_, path, [&](Sound& sound) { return sound.Load(copyCount, is3D, path); });
}

bool ResourceManager::LoadMesh(const std::string& path) { return GetMesh(path) != nullptr; }

bool ResourceManager::LoadSound(const std::string& path, std::uint32_t copyCount, bool is3D) {
    return GetSound(copyCount, is3D, path) != nullptr;
}

void ResourceManager::Clear() {
    meshes_.clear();
    textures_.clear();
    sounds_.clear();
    // Makes every CachedPtr taken earlier stale, even if the cache was empty: one taken in
    // generation 3 is no longer current at 4. The relaxed increment keeps the count itself atomic
    // but does not order the deletions above for other threads.
    generation_.fetch_add(1, std::memory_order_relaxed);
}

void FailStaleCachePointer(std::uint32_t taken, std::uint32_t now) {
    plat::LogError("engine",
                   "a pointer into the resource cache taken in generation %u is used in generation %u, after the "
                   "Clear that freed it",
                   taken, now);
    // Ends the process before CachedPtr::get can return the freed address.
    std::abort();
}
