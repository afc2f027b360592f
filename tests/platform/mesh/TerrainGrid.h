// A rolling terrain grid like the game's ground meshes, for ray tests and the ray benchmark: side x side vertices
// spaced `spacing` apart around the origin, two triangles per cell, heights from a fixed integer hash so that
// every run sees the same ground.
#pragma once

#include "platform/mesh/MeshData.h"

#include <cmath>
#include <cstdint>

namespace terrain {

inline float HashHeight(std::uint32_t x, std::uint32_t z) {
    std::uint32_t h = x * 0x8da6b343u ^ z * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

inline plat::MeshData Grid(int side, float spacing) {
    plat::MeshData mesh;
    const float half = spacing * static_cast<float>(side - 1) * 0.5f;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            plat::MeshVertex vertex;
            const float wave =
                12.0f * std::sin(static_cast<float>(x) * 0.11f) * std::cos(static_cast<float>(z) * 0.07f);
            const float y = wave + 2.0f * HashHeight(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(z));
            vertex.position = {static_cast<float>(x) * spacing - half, y, static_cast<float>(z) * spacing - half};
            vertex.normal = {0, 1, 0};
            mesh.vertices.push_back(vertex);
        }
    }
    const auto at = [side](int x, int z) { return static_cast<std::uint16_t>(z * side + x); };
    for (int z = 0; z + 1 < side; ++z) {
        for (int x = 0; x + 1 < side; ++x) {
            // Clockwise seen from above in the game's left-handed axes.
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
            mesh.faceMaterials.insert(mesh.faceMaterials.end(), {0, 0});
        }
    }
    mesh.materials.emplace_back();
    return mesh;
}

}  // namespace terrain
