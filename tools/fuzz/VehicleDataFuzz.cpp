// Feeds arbitrary text to the vehicle data reader as the jeep's file (whose format has the most words and
// names; the plane's and tank's differ only in their tables), into fields as a jeep has them.
#include "FuzzScratch.h"

#include "combat/VehicleData.h"
#include "engine/resource/ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/vehicledata"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kJeepDataPath, fuzz::Bytes(data, size));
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
    ResourceManager::GetInstance().Clear();
    return 0;
}
