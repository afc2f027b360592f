// Feeds arbitrary text to the map data reader (ground, coll, object and boundary entries), then builds the
// boundary posts from what it read, as a stage's loading does.
#include "FuzzScratch.h"

#include "engine/resource/ResourceManager.h"
#include "map/MapBase.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kMapDataPath = "data/txt/mapdata/stage01data.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/mapdata"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kMapDataPath, fuzz::Bytes(data, size));
    {
        MapBase map;
        map.LoadMapData(kMapDataPath);
        map.CreateBoundary();
        const std::size_t posts = static_cast<std::size_t>(map.GetSegmentsPerSide()) * 4;
        fuzz::Require(map.GetBoundarySegments().size() == posts, "the boundary does not have its posts");
    }
    ResourceManager::GetInstance().Clear();
    return 0;
}
