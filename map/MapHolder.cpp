// The map holder and the table of maps by name: see the header.
#include "map/MapHolder.h"

#include "map/MapBase.h"
#include "map/MapStage01.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"
#include "map/TitleMap.h"
#include "platform/log/Log.h"

#include <functional>
#include <map>

MapHolder& MapHolder::GetInstance() {
    static MapHolder instance;
    return instance;
}

MapHolder::MapHolder() {
    SetCurrentMapSource([] { return static_cast<CurrentMap*>(MapHolder::GetInstance().GetMap()); });
}

MapHolder::~MapHolder() { SetCurrentMapSource({}); }

void MapHolder::CreateMap(std::string name) {
    using Factory = std::function<std::shared_ptr<MapBase>()>;
    static const std::map<std::string, Factory> factories{
        {"title", [] { return std::make_shared<TitleMap>(); }},
        {"stage01", [] { return std::make_shared<MapStage01>(); }},
        {"stage02", [] { return std::make_shared<MapStage02>(); }},
        {"stage03", [] { return std::make_shared<MapStage03>(); }},
    };
    const auto found = factories.find(name);
    if (found == factories.end()) {
        plat::LogWarning("map", "there is no map \"%s\": the current map stays", name.c_str());
        return;
    }
    // The old map goes here, once the new one is built and before it loads: its loader's readers (the player,
    // the first enemies) already find the new map in the holder.
    map_ = found->second();
    map_->Load();
}

void MapHolder::ReleaseMap() { map_.reset(); }
