// Dump section "scene": the top-level scene and its child by class name, the parent's loading flag, and how
// many frames the current child has been running (counting the frame that swapped it in, which drew it). Also
// the child probe of the game's two parents, so that `until Title` and the dump's "child" see their children,
// and the answers to whether a world is loading and whether its loading thread is at work.
#include <cstdint>

#include "GameParents.h"
#include "ScenarioRegistry.h"

namespace scenario {

namespace {

struct ChildFrames {
    const SceneBase* child = nullptr;
    int frames = 0;
};

ChildFrames& Counted() {
    static ChildFrames counted;
    return counted;
}

const RegisterChildProbe gameParents([](const Child& parent) { return ChildOf(parent); });

// A parent's load has begun with its construction (its release) and lasts until the flag is cleared; its
// loading thread starts in the ready scene's first update.
const bool worldLoadingProbes = [] {
    WorldLoadingProbe() = [] { return LoadingFlagOf(CurrentTopLevelScene()) == 1; };
    LoadingThreadProbe() = [] { return LoadingThreadAtWork(CurrentTopLevelScene()); };
    return true;
}();

const RegisterFrameObserver childFrames([] {
    ChildFrames& counted = Counted();
    const SceneBase* child = CurrentChildScene();
    // A new child is made while the old one still lives, so a swap always shows a new address.
    if (child != counted.child) counted = ChildFrames{child, 0};
    ++counted.frames;
});

const RegisterDumpSection sceneSection(
    "scene",
    [](JsonWriter& json) {
        const Child* top = CurrentTopLevelScene();
        const SceneBase* child = CurrentChildScene();
        json.BeginObject();
        json.Key("top").Value(SceneClassName(top));
        json.Key("child").Value(SceneClassName(child));
        json.Key("loading").Value(LoadingFlagOf(top));
        json.Key("childFrames").Value(child && child == Counted().child ? Counted().frames : 0);
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
