// A map shown as a world shows it, for the `map NAME` test scene and the frame benchmark: the game's resource
// lists preloaded, the play light and the toon shader set up, a camera at a fixed overview of the map, and the
// map made by the game's own MapHolder; each frame updated (quad batch cleared first, light, point lights, the
// map) and drawn (the shadow pass from 30 units back along the light from the eye, then the main pass).
// Only what the map brings is there: no player and no enemies.
#pragma once

#include "platform/math/Vector.h"

#include <string>

namespace scenario {

struct MapOverview {
    plat::Vec3 eye;
    plat::Vec3 lookAt;
};

// The fixed camera of each map: near enough to the map's objects that the shadow box (100 units around the
// eye) reaches them; "title", "stage01", "stage02", "stage03".
MapOverview OverviewOf(const std::string& name);

// Empties the resource cache, preloads the lists of the map's world (Title* for "title", Game* otherwise), sets
// up light and shader, makes the camera at the overview and lets MapHolder make the map. False (and a warning)
// when the holder has no map of that name. `createMapSeconds`, when given, receives how long MapHolder::CreateMap
// took (the map's own load: its meshes, files and objects).
bool LoadMapView(const std::string& name, double* createMapSeconds = nullptr);
// Lets the map and the cache go, and the shader.
void ReleaseMapView();
void UpdateMapView();
void DrawMapView();

}  // namespace scenario
