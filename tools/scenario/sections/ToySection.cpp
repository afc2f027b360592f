// Dump section "toy": the live bullet holes of the title side's toy (held by the TitleParent) and of the
// loading screen's own toy, each as its hold counter and its holes (x, y, size, rotation, alpha), oldest
// first; null where there is no such toy now.
#include "ScenarioRegistry.h"
#include "scene/NowLoading.h"
#include "scene/TitleParent.h"

namespace scenario {

namespace {

void WriteToy(JsonWriter& json, const BulletHole* toy) {
    if (!toy) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("hold").Value(toy->GetHoldCounter());
    json.Key("holes").BeginArray();
    for (const BULLET_HOLE& hole : toy->GetHoles()) {
        json.BeginArray().Value(hole.x).Value(hole.y).Value(hole.size).Value(hole.rotation).Value(hole.alpha);
        json.EndArray();
    }
    json.EndArray();
    json.EndObject();
}

const RegisterDumpSection toySection(
    "toy",
    [](JsonWriter& json) {
        const auto* parent = dynamic_cast<const TitleParent*>(CurrentTopLevelScene());
        const SceneBase* child = CurrentChildScene();
        const NowLoading* screen = child ? child->GetNowLoading() : nullptr;
        json.BeginObject();
        json.Key("title");
        WriteToy(json, parent ? parent->GetTitleToy() : nullptr);
        json.Key("loading");
        WriteToy(json, screen ? screen->GetToy() : nullptr);
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
