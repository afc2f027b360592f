// Dump section "boundary": the current map's play area (null without a map): its posts, the wall quads its last
// update queued near the camera ("postsDrawn"), the out-of-area warning's frame counter (0 while the player is
// inside, "outOfArea" false then) and whether the toon shader draws the world in grey.
#include "ScenarioRegistry.h"
#include "engine/shading/ToonShader.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/OutOfArea.h"

#include <vector>

namespace scenario {

namespace {

bool GreyMode() {
    const ToonShader& toon = ToonShader::GetInstance();
    if (!toon.effect) return false;
    const std::vector<float> value = toon.effect->GetValue("GrayFlg");
    return !value.empty() && value[0] != 0.0f;
}

const RegisterDumpSection boundarySection("boundary", [](JsonWriter& json) {
    const MapBase* map = MapHolder::GetInstance().GetMap();
    if (!map) {
        json.Null();
        return;
    }
    const OutOfArea* warning = map->GetOutOfArea();
    json.BeginObject();
    json.Key("posts").Value(static_cast<std::int64_t>(map->GetBoundarySegments().size()));
    json.Key("postsDrawn").Value(static_cast<std::int64_t>(map->GetWallsDrawn()));
    json.Key("outOfArea").Value(warning != nullptr);
    json.Key("outOfAreaCounter").Value(static_cast<int>(warning ? warning->GetPulseCounter() : 0));
    json.Key("greyMode").Value(GreyMode());
    json.EndObject();
});

}  // namespace

}  // namespace scenario
