// The content generator: writes every mesh and mesh texture of the game under <root>/data. The build runs it
// with the build directory as root; the same sources always give the same bytes.
#include <cstdio>
#include <exception>

#include "MapObjects.h"
#include "Output.h"
#include "Terrain.h"
#include "Vehicles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: meshgen <output root>\n");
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
        std::fprintf(stderr, "meshgen: %zu files\n", out.Written().size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meshgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
