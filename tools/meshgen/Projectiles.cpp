// Meshes shared by every shooter: the tank shell, the machine-gun casing and the explosion splinter, with
// their textures, and the tracer image of the machine-gun bullets.
#include <cmath>

#include "contentkit/Noise.h"
#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

namespace {

// Shell: radius 0.25, length 1.2, centred, nose toward +z.
MeshBuilder Shell() {
    MeshBuilder m;
    m.UseMaterial(m.AddMaterial(Textured("shell.png", 0.4f, 30)));
    const std::vector<ProfilePoint> profile = {{0, -0.6f},    {0.23f, -0.6f}, {0.25f, -0.56f}, {0.25f, 0.1f},
                                               {0.22f, 0.3f}, {0.15f, 0.46f}, {0.06f, 0.57f},  {0, 0.6f}};
    m.Lathe(profile, 16, 1, ProfileLength(profile));
    return m;
}

// Casing: radius 0.06, length 0.3, centred; a rim at the base and a neck at the mouth.
MeshBuilder Cartridge() {
    MeshBuilder m;
    m.UseMaterial(m.AddMaterial(Textured("brass.png", 0.6f, 40)));
    m.Lathe({{0, -0.15f},
             {0.064f, -0.15f},
             {0.064f, -0.13f},
             {0.056f, -0.125f},
             {0.06f, 0.08f},
             {0.045f, 0.12f},
             {0.045f, 0.15f},
             {0, 0.15f}},
            10, 1, 0.5f);
    return m;
}

// A jagged dark-metal shard about 0.8 across, centred, tumbling about its origin.
MeshBuilder Splinter() {
    MeshBuilder m;
    m.SetUvScale(0.8f);
    m.UseMaterial(m.AddMaterial(Textured("splinter.png", 0.3f, 20)));
    contentkit::HashSequence random(1201);
    std::vector<Vec3> bottom, top;
    constexpr int kCorners = 6;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + random.Range(-0.2f, 0.2f)) / kCorners;
        const float r = random.Range(0.22f, 0.42f);
        bottom.push_back({r * std::cos(a), -0.07f, r * std::sin(a) * 0.8f});
        top.push_back({r * 0.7f * std::cos(a + 0.3f), 0.07f, r * 0.7f * std::sin(a + 0.3f) * 0.8f});
    }
    m.Prismatoid(bottom, top);
    Dent(m, 1203, 0.06f);
    return m;
}

}  // namespace

void WriteProjectiles(Output& out) {
    out.Mesh("data/bullet/Tank_Bullet02.x", Shell());
    out.Png("data/bullet/shell.png", ShellTexture(64));
    out.Mesh("data/bullet/cartridge_ver2.x", Cartridge());
    out.Png("data/bullet/brass.png", BrassTexture(64));
    out.Png("data/bullet/jet2.png", TracerTexture());
    out.Mesh("data/chara/splinter01.x", Splinter());
    out.Png("data/chara/splinter.png", SplinterTexture(64));
}

}  // namespace meshgen
