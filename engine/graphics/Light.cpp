// The directional light put on the device.
#include "engine/graphics/Light.h"

#include "engine/graphics/GraphicsManager.h"

// Keeps one light record and passes it to GraphicsManager, brightening a copy of the ambient
// colour so that repeated Apply calls don't accumulate the offset.
Light& Light::GetInstance() {
    static Light instance;
    return instance;
}

void Light::Apply() {
    plat::ColorValue brightened = ambient;
    brightened.r += brightnessOffset;
    brightened.g += brightnessOffset;
    brightened.b += brightnessOffset;
    GraphicsManager::GetInstance().SetDirectionalLight(direction, diffuse, brightened, specular);
}
