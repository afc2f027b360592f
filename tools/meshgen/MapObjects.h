// The map objects of data/map/object/ and their textures; the watch tower's folder.
#pragma once

#include "Output.h"

namespace meshgen {

void WriteMapObjects(Output& out);
// data/map/object/watchtower/: all.x, break01.x, Parts1.x .. Parts46.x (pieces in tower space whose union is
// all.x) and their textures; data/map/object/watchtower_coll.x.
void WriteWatchTower(Output& out);

}  // namespace meshgen
