// Feeds arbitrary text to the reader of a stage's object rows (kind, mesh key, position, turn, offset, radii,
// name, material), through the map data entry that names the file, so every kind of map object is made from
// whatever the rows say and looks up its meshes in the object mesh path files.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "map/MapBase.h"

#include <string>

namespace {

constexpr const char* kMapDataPath = "data/txt/mapdata/stage01data.txt";
constexpr const char* kRowsPath = "data/txt/mapdata/stage01object.csv";

void SetUp() {
    fuzz::WriteFile(kMapDataPath, std::string("object:") + kRowsPath + "\n");
    fuzz::WriteFile("data/txt/mapdata/objectmeshpath.txt",
                    "drum:data/map/drum.x\nrock:data/map/rock.x\ngatewing:data/map/gate.x\n");
    fuzz::WriteFile("data/txt/mapdata/objectcollmeshpath.txt", "drum:data/map/drum.x\nrock:data/map/rock.x\n");
}

void Read(std::size_t) {
    MapBase map;
    map.LoadMapData(kMapDataPath);
    map.UpdateObjects();
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kRowsPath, {"data/txt/mapdata"}, SetUp, Read};
    return reader;
}
