// The content generator: writes every mesh and mesh texture of the game under <root>/data. The build runs it
// with the build directory as root; the same sources always give the same bytes.
#include <exception>

#include "MapObjects.h"
#include "Output.h"
#include "Terrain.h"
#include "Vehicles.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        plat::LogError("meshgen", "usage: meshgen <output root>");
        return 2;
    }
    try {
        meshgen::Output out(argv[1]);
        meshgen::WriteJeep(out);
        meshgen::WriteTank(out);
        meshgen::WritePlane(out);
        meshgen::WriteProjectiles(out);
        meshgen::WriteTerrain(out);
        meshgen::WriteSky(out);
        meshgen::WriteMapObjects(out);
        meshgen::WriteWatchTower(out);
        plat::LogInfo("meshgen", "%zu files", out.Written().size());
    } catch (const std::exception& e) {
        plat::LogError("meshgen", "%s", e.what());
        return 1;
    }
    return 0;
}
