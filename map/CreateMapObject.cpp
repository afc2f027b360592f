/*
 * Looks the kind word up in a table of small functions and runs the one found, so only the object
 * asked for is constructed.
 */
#include "map/CreateMapObject.h"

#include "map/Drum.h"
#include "map/GasTank.h"
#include "map/GateBase.h"
#include "map/WatchTower.h"

#include <functional>
#include <map>

std::shared_ptr<MapObjectBase> CreateMapObject(const std::string& kind) {
    using Factory = std::function<std::shared_ptr<MapObjectBase>()>;
    const std::map<std::string, Factory> factories{
        {"notbreak", [] { return std::make_shared<NotBreakObject>(); }},
        {"drum", [] { return std::make_shared<Drum>(); }},
        {"gastank", [] { return std::make_shared<GasTank>(); }},
        {"leftgate", [] { return std::make_shared<LeftGate>(); }},
        {"rightgate", [] { return std::make_shared<RightGate>(); }},
        {"watchtower", [] { return std::make_shared<WatchTower>(); }},
    };
    // The match is exact: "Drum" is not found and gives null, which the caller has to test for.
    const auto found = factories.find(kind);
    if (found == factories.end()) return nullptr;
    return found->second();
}
