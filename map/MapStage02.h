// MapStage02: the map of mission 2, a basin between rocky ridges where the waves end with the boss. Before the
// boss arrives the stage shows the warning banner, drawn over the map from the frame it is made until the frame
// it has run its course.
#pragma once

#include "map/MapBase.h"

#include <memory>

class Warning;

class MapStage02 : public MapBase {
public:
    void Load() override;
    void Release() override {}
    // The map, then the warning banner while it shows.
    void Draw() override;

    // Makes the warning banner (the boss's wave does, once no enemy is left).
    void StartWarning();
    // One update of the banner while it shows; lets it go in the update in which it has run its course, and then
    // answers true. False while it runs, and when there is none.
    bool UpdateWarning();
    // Null while no banner shows.
    const Warning* GetWarning() const { return warning_.get(); }

private:
    std::shared_ptr<Warning> warning_;
};
