// The scenario runner's registries and scene names.
#include "ScenarioRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "app/CurrentScene.h"

namespace scenario {

// The map is built on the first call, so a registration object in any other source file can use it
// during start-up, whichever file is initialised first. The other registries here work the same
// way.
std::map<std::string, SceneFactory>& TestScenes() {
    static std::map<std::string, SceneFactory> scenes;
    return scenes;
}

std::map<std::string, SceneFamilyFactory>& TestSceneFamilies() {
    static std::map<std::string, SceneFamilyFactory> families;
    return families;
}

// An exact name wins over a family. Otherwise the first word picks the family and the rest become
// its arguments: "map NAME" looks up "map" and passes {"NAME"}. The family itself may still return
// an empty factory, so callers test the result.
SceneFactory FindTestScene(const std::string& name) {
    const auto scene = TestScenes().find(name);
    if (scene != TestScenes().end()) return scene->second;
    std::istringstream words(name);
    std::string family;
    words >> family;
    const auto found = TestSceneFamilies().find(family);
    if (found == TestSceneFamilies().end()) return {};
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    return found->second(arguments);
}

std::vector<RegisteredSection>& DumpSections() {
    static std::vector<RegisteredSection> sections;
    return sections;
}

std::function<bool()>& WorldLoadingProbe() {
    static std::function<bool()> probe;
    return probe;
}

std::function<bool()>& LoadingThreadProbe() {
    static std::function<bool()> probe;
    return probe;
}

std::vector<ChildProbe>& ChildProbes() {
    static std::vector<ChildProbe> probes;
    return probes;
}

std::vector<FrameObserver>& FrameObservers() {
    static std::vector<FrameObserver> observers;
    return observers;
}

const Child* CurrentTopLevelScene() { return *GetCurrentScene(); }

const SceneBase* CurrentChildScene() {
    const Child* top = CurrentTopLevelScene();
    if (!top) return nullptr;
    // Probes are asked in registration order and the first non-null answer ends the search.
    for (const ChildProbe& probe : ChildProbes()) {
        if (const SceneBase* child = probe(*top)) return child;
    }
    return nullptr;
}

// The dynamic type is named, not SceneBase. For "a::b::Title" the last "::" is at 4, so substr(6)
// leaves "Title".
std::string SceneClassName(const SceneBase* scene) {
    if (!scene) return "";
    const char* mangled = typeid(*scene).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, which must go back through free and not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    // If demangling fails, the mangled name is used.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace scenario
