/*
 * Holds one unowned pointer to the world, null until one is installed.
 */
#include "engine/camera/CameraWorld.h"

namespace {

const CameraWorld* installed = nullptr;

}  // namespace

const CameraWorld* GetCameraWorld() { return installed; }

void SetCameraWorld(const CameraWorld* world) { installed = world; }
