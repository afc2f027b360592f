#include "map/MapHolder.h"

#include "engine/shading/ToonShader.h"
#include "map/MapBase.h"
#include "map/MapCameraWorld.h"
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

// The toon shader is made first, so that it outlives the holder: a map let go at exit switches the grey mode of
// its out-of-area warning off on a shader that still exists.
MapHolder::MapHolder() {
    ToonShader::GetInstance();
    SetCurrentMapSource([] { return static_cast<CurrentMap*>(MapHolder::GetInstance().GetMap()); });
    SetCameraWorld(&MapCameraWorld::GetInstance());
}

MapHolder::~MapHolder() {
    SetCameraWorld(nullptr);
    SetCurrentMapSource({});
}

namespace {

using Factory = std::function<std::shared_ptr<MapBase>()>;

const std::map<std::string, Factory>& MapFactories() {
    static const std::map<std::string, Factory> factories{
        {"title", [] { return std::make_shared<TitleMap>(); }},
        {"stage01", [] { return std::make_shared<MapStage01>(); }},
        {"stage02", [] { return std::make_shared<MapStage02>(); }},
        {"stage03", [] { return std::make_shared<MapStage03>(); }},
    };
    return factories;
}

}  // namespace

bool MapHolder::HasMap(const std::string& name) { return MapFactories().contains(name); }

void MapHolder::CreateMap(std::string name) {
    const auto& factories = MapFactories();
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
