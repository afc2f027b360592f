// What the scenario runner can be extended with, each by adding a file under tools/scenario/ that registers
// itself at start-up (no other edit needed):
//   - named test scenes (tools/scenario/scenes/): top-level scenes a script picks with `scene NAME`;
//   - dump sections (tools/scenario/sections/): one key of the `dump` line each, named as the game names the
//     state it shows (player, enemies, camera...), written through JsonWriter; while a world loads on the
//     loading thread a section shows null unless it reads only what that thread leaves alone;
//   - child-scene probes: for a parent scene, the child scene it currently runs (dump's "child", `until`);
//   - frame observers: called after every frame the runner runs, for state that a dump section accumulates.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "JsonWriter.h"
#include "scene/Child.h"

namespace scenario {

using SceneFactory = std::function<Child*()>;
// A family of test scenes picked with `scene NAME ARG...`: the maker of the scene the arguments name, or an
// empty one when they name none.
using SceneFamilyFactory = std::function<SceneFactory(const std::vector<std::string>& arguments)>;
using DumpSection = std::function<void(JsonWriter&)>;
// The child scene that `parent` runs now, or null when `parent` is not of the kind the probe knows.
using ChildProbe = std::function<const SceneBase*(const Child& parent)>;
using FrameObserver = std::function<void()>;

// Whether a section may be written while a world loads. The load fills the map, the camera, the mission record,
// the resource cache and the rest of the world on its own thread without a lock, so a section that reads any
// of it shows null then; a section that reads only the main thread's own state (the scenes, the window, the
// sound device, the render queues) says Read.
enum class DuringLoad { Null, Read };

struct RegisteredSection {
    std::string key;
    DumpSection write;
    DuringLoad duringLoad;
};

std::map<std::string, SceneFactory>& TestScenes();
std::map<std::string, SceneFamilyFactory>& TestSceneFamilies();
std::vector<RegisteredSection>& DumpSections();
std::vector<ChildProbe>& ChildProbes();
std::vector<FrameObserver>& FrameObservers();

struct RegisterTestScene {
    RegisterTestScene(const std::string& name, SceneFactory factory) { TestScenes()[name] = std::move(factory); }
};

struct RegisterTestSceneFamily {
    RegisterTestSceneFamily(const std::string& name, SceneFamilyFactory factory) {
        TestSceneFamilies()[name] = std::move(factory);
    }
};

// The test scene a `scene` line names (its words after "scene", one space apart): a registered scene of that
// name, else a family's scene for the words after the first; empty when there is none.
SceneFactory FindTestScene(const std::string& name);

struct RegisterDumpSection {
    // `write` writes exactly one value (usually an object) under `key`.
    RegisterDumpSection(const std::string& key, DumpSection write, DuringLoad duringLoad = DuringLoad::Null) {
        DumpSections().push_back({key, std::move(write), duringLoad});
    }
};

struct RegisterChildProbe {
    explicit RegisterChildProbe(ChildProbe probe) { ChildProbes().push_back(std::move(probe)); }
};

struct RegisterFrameObserver {
    explicit RegisterFrameObserver(FrameObserver observer) { FrameObservers().push_back(std::move(observer)); }
};

// Whether a world is loading now; the game's scene section installs the answer (none: never).
std::function<bool()>& WorldLoadingProbe();
// Whether the loading thread is loading a world now (started, not done); installed beside WorldLoadingProbe.
std::function<bool()>& LoadingThreadProbe();

// The current top-level scene (null before the game starts or when none is held).
const Child* CurrentTopLevelScene();
// The child scene that the current top-level scene runs, as the probes find it; null when none knows it.
const SceneBase* CurrentChildScene();

// The class name of a scene as the game names it (no namespaces); "" for null.
std::string SceneClassName(const SceneBase* scene);

}  // namespace scenario
