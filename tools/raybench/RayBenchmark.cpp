// Single rays, one at a time as the game casts them (ground probes straight down, bullets along their flight),
// against a terrain grid of about 100 000 triangles; and the time to build the hierarchy for it.
#include "platform/mesh/MeshRayTree.h"
#include "platform/mesh/TerrainGrid.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// 224 x 224 vertices: 99 458 triangles, under the 65535-vertex limit of 16-bit indices.
const plat::MeshData& Terrain() {
    static const plat::MeshData mesh = terrain::Grid(224, 8.0f);
    return mesh;
}

struct Ray {
    plat::Vec3 origin;
    plat::Vec3 direction;
};

std::vector<Ray> Rays(bool downward) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-880.0f, 880.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        const plat::Vec3 origin{across(random), 500.0f, across(random)};
        rays.push_back(downward ? Ray{origin, {0, -1, 0}}
                                : Ray{{origin.x, 20.0f, origin.z}, {unit(random), -0.2f, unit(random)}});
    }
    return rays;
}

void HierarchyRays(benchmark::State& state, bool downward) {
    const plat::MeshRayTree tree(Terrain().vertices, Terrain().indices);
    const std::vector<Ray> rays = Rays(downward);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(tree.Intersect(ray.origin, ray.direction));
    }
}

void BruteForceRays(benchmark::State& state, bool downward) {
    const std::vector<Ray> rays = Rays(downward);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(
            plat::IntersectFacesBruteForce(Terrain().vertices, Terrain().indices, ray.origin, ray.direction));
    }
}

void BuildHierarchy(benchmark::State& state) {
    for (auto _ : state) {
        plat::MeshRayTree tree(Terrain().vertices, Terrain().indices);
        benchmark::DoNotOptimize(tree.NodeCount());
    }
}

BENCHMARK_CAPTURE(HierarchyRays, ground_probe, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HierarchyRays, bullet, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BruteForceRays, ground_probe, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BruteForceRays, bullet, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildHierarchy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
