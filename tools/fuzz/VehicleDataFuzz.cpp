// Feeds arbitrary text to the vehicle data reader as the jeep's file (whose format has the most words and
// names; the plane's and tank's differ only in their tables), into fields as a jeep has them.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "combat/vehicles/VehicleData.h"

#include <vector>

namespace {

void Read(std::size_t) {
    std::vector<Mesh*> meshes(JeepDataFormat().meshWords.size(), nullptr);
    Texture* muzzleFlash = nullptr;
    Texture* alignment = nullptr;
    plat::Vec3 offsets[6] = {};
    float height = 0.0f, collisionRadius = 0.0f, sphereRadius = 0.0f;
    VehicleDataFields fields;
    fields.meshWords = &JeepDataFormat().meshWords;
    fields.meshes = &meshes;
    fields.textures = {{"muzzleflash", &muzzleFlash}, {"alignment", &alignment}};
    for (std::size_t i = 0; i < JeepDataFormat().offsetNames.size() && i < 6; ++i)
        fields.offsets[JeepDataFormat().offsetNames[i]] = &offsets[i];
    fields.height = &height;
    fields.collisionRadius = &collisionRadius;
    fields.sphereRadius = &sphereRadius;
    ReadVehicleData(kJeepDataPath, fields);
    fuzz::Require(meshes.size() == JeepDataFormat().meshWords.size(), "the vehicle data reader resized the mesh slots");
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kJeepDataPath, {"data/txt/vehicledata"}, nullptr, Read};
    return reader;
}
