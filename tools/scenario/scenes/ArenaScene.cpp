// Test scenes "arena STAGE KIND...": the stage driven as in play (the player's keys and mouse drive, steer and
// fire) with the listed enemies placed around the player (ArenaView.h), so that their behaviours can be watched,
// fought and dumped ("enemies", "kills"). The effects a script sets off (`explode`, `effect`) run here too.
// "scene arena stage02 jeep jeep tank plane:object".
#include "ArenaView.h"
#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"

#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace scenario {

namespace {

class ArenaScene : public Child {
public:
    ArenaScene(const std::string& stage, const std::vector<std::string>& kinds) { LoadArenaView(stage, kinds); }
    ~ArenaScene() override {
        ReleaseScenarioEffects();
        ReleaseArenaView();
    }

    SceneBase* Update(Child**) override {
        UpdateArenaView();
        UpdateScenarioEffects();
        return this;
    }
    void Draw() override {
        DrawArenaView();
        DrawScenarioExplosionSplinters();
    }
    void Finalize() override {}
};

// The stage first, then at least one kind, each a known one.
SceneFactory ArenaFor(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        plat::LogWarning("scene", "arena is written: arena STAGE KIND...");
        return {};
    }
    const std::vector<std::string> kinds(arguments.begin() + 1, arguments.end());
    std::vector<std::string> lines;
    if (!ArenaLines(kinds, 0.0f, 0.0f, lines)) return {};
    return [stage = arguments[0], kinds] { return new ArenaScene(stage, kinds); };
}

const RegisterTestSceneFamily arenaScenes("arena", ArenaFor);

}  // namespace

}  // namespace scenario
