// Feeds arbitrary text to the map data reader (ground, coll, object and boundary entries), then builds the
// boundary posts from what it read, as a stage's loading does.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "map/MapBase.h"

namespace {

constexpr const char* kMapDataPath = "data/txt/mapdata/stage01data.txt";

void Read(std::size_t) {
    MapBase map;
    map.LoadMapData(kMapDataPath);
    map.CreateBoundary();
    const std::size_t posts = static_cast<std::size_t>(map.GetSegmentsPerSide()) * 4;
    fuzz::Require(map.GetBoundarySegments().size() == posts, "the boundary does not have its posts");
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kMapDataPath, {"data/txt/mapdata"}, nullptr, Read};
    return reader;
}
