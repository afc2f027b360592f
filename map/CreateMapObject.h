// CreateMapObject: the object factory of the object rows, from the row's kind word.
#pragma once

#include "map/MapObjectBase.h"

#include <memory>
#include <string>

// A new object of kind `kind` ("notbreak", "drum", "gastank", "leftgate", "rightgate"), with its mesh slots and
// its identity part matrix; empty for any other word, case included. Watch towers join the table with their own
// class; until then their rows make nothing, like a row of an unknown kind.
std::shared_ptr<MapObjectBase> CreateMapObject(const std::string& kind);
