// ResourceManager: the one cache of the meshes and textures the game and title worlds use, keyed by file path
// exactly as given (byte for byte: two spellings of one file are two entries). The first request loads, later
// requests share the same object, a failed load is not remembered (the next request tries again), and Clear
// deletes everything when a world is released. Users hold plain pointers valid until the next Clear.
//
// No lock: the loading thread fills and clears the cache while the main thread draws only the loading screen,
// which takes nothing from here; the main thread uses the cache again only after loading has finished.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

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
    // Preloads like GetMesh: true when the mesh is cached afterwards.
    bool LoadMesh(const std::string& path);
    // Deletes every cached object.
    void Clear();

private:
    ResourceManager() = default;
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    std::map<std::string, std::unique_ptr<Mesh>> meshes;
    std::map<std::string, std::unique_ptr<Texture>> textures;
};
