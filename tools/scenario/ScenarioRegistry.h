// What the scenario runner can be extended with, each by adding a file under tools/scenario/ that registers
// itself at start-up (no other edit needed):
//   - named test scenes (tools/scenario/scenes/): top-level scenes a script picks with `scene NAME`;
//   - dump sections (tools/scenario/sections/): one key of the `dump` line each, named as the game names the
//     state it shows (player, enemies, camera...), written through JsonWriter;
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
using DumpSection = std::function<void(JsonWriter&)>;
// The child scene that `parent` runs now, or null when `parent` is not of the kind the probe knows.
using ChildProbe = std::function<const SceneBase*(const Child& parent)>;
using FrameObserver = std::function<void()>;

std::map<std::string, SceneFactory>& TestScenes();
std::vector<std::pair<std::string, DumpSection>>& DumpSections();
std::vector<ChildProbe>& ChildProbes();
std::vector<FrameObserver>& FrameObservers();

struct RegisterTestScene {
    RegisterTestScene(const std::string& name, SceneFactory factory) { TestScenes()[name] = std::move(factory); }
};

struct RegisterDumpSection {
    // `write` writes exactly one value (usually an object) under `key`.
    RegisterDumpSection(const std::string& key, DumpSection write) {
        DumpSections().emplace_back(key, std::move(write));
    }
};

struct RegisterChildProbe {
    explicit RegisterChildProbe(ChildProbe probe) { ChildProbes().push_back(std::move(probe)); }
};

struct RegisterFrameObserver {
    explicit RegisterFrameObserver(FrameObserver observer) { FrameObservers().push_back(std::move(observer)); }
};

// The current top-level scene (null before the game starts or when none is held).
const Child* CurrentTopLevelScene();
// The child scene that the current top-level scene runs, as the probes find it; null when none knows it.
const SceneBase* CurrentChildScene();

// The class name of a scene as the game names it (no namespaces); "" for null.
std::string SceneClassName(const SceneBase* scene);

}  // namespace scenario
