// The vehicle data files (data/txt/vehicledata/JeepData.txt, PlaneData.txt, TankData.txt): the meshes, textures,
// part offsets and sizes each vehicle reads when it is made (and the tank again on the U key). A file is a
// sequence of white-space separated entries "key:value" (split at ":" with empty fields dropped; fields after
// the second are ignored), with the keys
//   "mesh"  word=path      the part-mesh slot of the word (a word the vehicle does not know fills slot 0, the
//                          body); the mesh comes from the resource cache, null when it does not load
//   "tex"   name=path      the texture field of the name (unknown names ignored); null when it does not load
//   "offset" name=x,y,z    the offset of the name, set only when all three numbers read (unknown names ignored)
//   "height", "collradius", "sphereradius"  number
// Keys, words and names are compared exactly. Numbers are the longest decimal number at the start of the field
// (as the C library's string-to-float conversion reads one, but decimal only: no hex, inf or nan); a value that
// does not begin with one, or is out of float range, leaves its field as it was. Later entries win.
//
// Bad content never stops the game: a file that cannot be opened changes nothing, and a file that is missing,
// empty, cut short or garbage leaves every field it does not set at the vehicle's construction value; the
// reader then says so in the log (once per file and problem), naming the file with the line of each entry it
// ignored or whose mesh or texture did not load, and the fields it never set. A path holding a NUL byte loads
// nothing.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kJeepDataPath = "data/txt/vehicledata/JeepData.txt";
inline constexpr const char* kPlaneDataPath = "data/txt/vehicledata/PlaneData.txt";
inline constexpr const char* kTankDataPath = "data/txt/vehicledata/TankData.txt";

// "mesh" word -> part-mesh slot.
using MeshWordTable = std::map<std::string, std::size_t>;

// The words and names one vehicle's file may use; the vehicle has a field for each.
struct VehicleDataFormat {
    MeshWordTable meshWords;
    std::vector<std::string> textureNames;
    std::vector<std::string> offsetNames;
};

// Jeep: meshes body 0, tire 1, turretxy 2, turretz 3, breaktire 4, break 5, coll 6; textures muzzleflash,
// alignment; offsets tire0 to tire3 (front left, front right, rear left, rear right), turretxy, turretz.
const VehicleDataFormat& JeepDataFormat();
// Plane: meshes body 0, pro 1, coll 2; no textures; offsets pro01 to pro04.
const VehicleDataFormat& PlaneDataFormat();
// Tank: meshes body 0, caterpillar 1, barrett 2, turret 3, breakbody 4, breakbarrett 5, coll 6; texture
// muzzleflash; offsets barrett, turret.
const VehicleDataFormat& TankDataFormat();

// Where one vehicle's file puts what it reads: the vehicle's own fields. Null pointers are fields the vehicle
// does not have; `textures` and `offsets` are the vehicle's "tex" and "offset" name tables.
struct VehicleDataFields {
    const MeshWordTable* meshWords = nullptr;
    std::vector<Mesh*>* meshes = nullptr;  // the part-mesh slots, already made (one per slot of meshWords)
    std::map<std::string, Texture**> textures;
    std::map<std::string, plat::Vec3*> offsets;
    float* height = nullptr;
    float* collisionRadius = nullptr;
    float* sphereRadius = nullptr;
};

// Reads the file at `path` into `fields`, entry by entry (see the top of this file).
void ReadVehicleData(const std::string& path, const VehicleDataFields& fields);
