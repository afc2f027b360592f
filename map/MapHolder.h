// MapHolder: owns the one current map, the title map or the map of the stage being played, and makes it by
// name. Vehicles, bullets, cartridges and the camera ask it for the map at the moment they need it; nothing
// else keeps a pointer to a map.
//
// The loading thread makes the map (CreateMap) while the main thread draws only the loading screen; the main
// thread updates and draws it once the load has finished, so nothing here locks. The singleton itself is made
// thread-safely, since the loading thread may be the first to ask for it.
#pragma once

#include <memory>
#include <string>

class MapBase;

class MapHolder {
public:
    static MapHolder& GetInstance();

    // Makes the map of `name` ("title", "stage01", "stage02", "stage03") and loads it. The previous map is let
    // go after the new one is built and before it loads, so a map never sees its predecessor's resources
    // change under it during its own load. A name outside the table makes nothing and keeps the current map.
    void CreateMap(std::string name);
    // Whether the table has a map of `name` (the stage select offers only those).
    static bool HasMap(const std::string& name);
    // The current map; null before the first CreateMap and after ReleaseMap.
    MapBase* GetMap() const { return map_.get(); }
    // Lets the current map go (a world's release); the holder is empty until the next CreateMap.
    void ReleaseMap();

private:
    MapHolder();
    ~MapHolder();
    MapHolder(const MapHolder&) = delete;
    MapHolder& operator=(const MapHolder&) = delete;

    std::shared_ptr<MapBase> map_;
};
