// ResourceManager: the one cache of the meshes, textures and sounds the game and title worlds use, keyed by file path
// exactly as given (byte for byte: two spellings of one file are two entries). The first request loads, later
// requests share the same object, a failed load is not remembered (the next request tries again), and Clear
// deletes everything when a world is released. Users hold plain pointers valid until the next Clear; a holder
// that outlives a Clear keeps a CachedPtr (CachedPtr.h), which the generation count below makes checkable.
//
// No lock: the loading thread fills and clears the cache while the main thread draws only the loading screen,
// which takes nothing from here; the main thread uses the cache again only after loading has finished.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/sound/Sound.h"

#include <cstddef>
#include <cstdint>

#include <atomic>
#include <map>
#include <memory>
#include <string>

class ResourceManager {
public:
    static ResourceManager& GetInstance();

    // The cached mesh of `path`, loaded on first request; null when it does not load.
    Mesh* GetMesh(const std::string& path);
    // The cached texture of `path` at the image's own size, loaded on first request; null when it does not load.
    Texture* GetTexture(const std::string& path);
    // The cached sound of `path`, loaded on first request with `copyCount` copies, positional when `is3D`;
    // later requests get that sound whatever count and flag they pass. Null when it does not load (a copy count
    // of 0 does not).
    Sound* GetSound(std::uint32_t copyCount, bool is3D, const std::string& path);
    // Preloads like GetMesh: true when the mesh is cached afterwards.
    bool LoadMesh(const std::string& path);
    // Preloads like GetSound (note the argument order): true when the sound is cached afterwards.
    bool LoadSound(const std::string& path, std::uint32_t copyCount, bool is3D);
    // Deletes every cached object and starts a new generation.
    void Clear();
    // How many times the cache has been cleared: a pointer taken in an earlier generation is freed. Atomic,
    // since the loading thread clears while the main thread may compare.
    std::uint32_t GetGeneration() const { return generation_.load(std::memory_order_relaxed); }
    // Meshes, textures and sounds cached now, for checking that the cache does not grow run after run.
    std::size_t EntryCount() const { return meshes_.size() + textures_.size() + sounds_.size(); }

private:
    ResourceManager() = default;
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    std::map<std::string, std::unique_ptr<Mesh>> meshes_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::atomic<std::uint32_t> generation_{0};
};
