// Light: the directional light of the game world, its colours and a brightness offset that flashes every
// object's ambient light up when something is destroyed (set to 0.2 by a kill, lowered by the game world each
// frame). Apply puts it on the device as light 0, from where the worlds read it for the toon shader.
#pragma once

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Vector.h"

class Light {
public:
    static Light& GetInstance();

    // Sets the device's light 0 from the record, with the offset added to the ambient red, green and blue.
    void Apply();

    plat::Vec3 direction;  // the way the light shines, not necessarily unit length
    plat::ColorValue diffuse;
    plat::ColorValue ambient;  // before the offset
    plat::ColorValue specular;
    float brightnessOffset = 0.0f;

private:
    Light() = default;
};
