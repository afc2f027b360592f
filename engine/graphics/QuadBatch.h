// QuadBatch: the world-space textured quads of a frame (particles, explosions, muzzle flashes, tracers, tyre
// marks, boundary walls, title decorations), drawn after the 3D scene, depth-tested without depth writes:
// first the alpha-blended list, then the additive one. Quads stay until the next Clear (every world update
// begins with one), so a world drawn without an update (the pause screen) shows its last quads. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

struct QUAD_VERTEX {
    float x, y, z;
    plat::Color color;
    float u, v;
};
static_assert(sizeof(QUAD_VERTEX) == 24, "position + diffuse + one texture coordinate");

struct BATCH_QUAD {
    QUAD_VERTEX vertices[4];  // fan order
    plat::Matrix world;
    plat::GpuTexture* texture;  // not owned; null draws untextured
};

class QuadBatch {
public:
    static QuadBatch& GetInstance();

    // A width x height rectangle centred on the origin of `world`, in its local x-y plane; corner 0 at
    // (-w/2, +h/2) with (uLeft, vTop), then clockwise.
    void AddQuad(float width, float height, plat::Color color, const plat::Matrix& world, bool additive,
                 plat::GpuTexture* texture, float uLeft, float vTop, float uRight, float vBottom);
    // A quad with explicit corners in the world matrix's local space, in fan order.
    void AddQuadCorners(const plat::Vec3 corners[4], plat::Color color, const plat::Matrix& world, bool additive,
                        plat::GpuTexture* texture, float uLeft, float vTop, float uRight, float vBottom);
    void Draw();
    void Clear();

    const std::vector<std::unique_ptr<BATCH_QUAD>>& AlphaList() const { return alphaList_; }
    const std::vector<std::unique_ptr<BATCH_QUAD>>& AdditiveList() const { return additiveList_; }

private:
    QuadBatch() = default;
    void DrawList(const std::vector<std::unique_ptr<BATCH_QUAD>>& list);

    std::vector<std::unique_ptr<BATCH_QUAD>> alphaList_;
    std::vector<std::unique_ptr<BATCH_QUAD>> additiveList_;
};
