// A small world drawn as the game's worlds draw one, for the test scenes: the frame parameters of the toon
// shader, the shadow pass from 30 units back along the light, then the main pass (sky, ground, parts).
#pragma once

#include "engine/graphics/Mesh.h"
#include "platform/gfx/Device.h"
#include "platform/math/Matrix.h"

#include <vector>

namespace scenario {

// The directional light as in play (travelling along (-1, -0.6, 0), ambient 0.8) and the toon shader made.
void SetUpPlayLightAndShader();

// The toon shader's parameters of a frame, as a world draw sets them: view, projection, the eye, light 0.
void SetToonFrameParameters(plat::Device& device, const plat::Matrix& view, const plat::Matrix& projection,
                            const plat::Vec3& eye);

struct ToonPart {
    Mesh* mesh;
    plat::Matrix world;
    float refPower;  // the toon shader's "RefPower" while this part is drawn
};

struct ToonStage {
    Mesh* ground = nullptr;  // drawn at the origin
    Mesh* sky = nullptr;
    plat::Matrix skyWorld = plat::MatrixIdentity();
    std::vector<ToonPart> parts;
    plat::Vec3 eye;
    plat::Vec3 lookAt;

    // Sets view and projection (field of view 60 degrees, near 1, far 1600) on the device and draws the world.
    void Draw() const;
};

}  // namespace scenario
