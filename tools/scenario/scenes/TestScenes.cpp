// Test scenes for scripts that exercise the main loop before (and besides) the game's own scenes:
//   counter  a top-level scene that counts its updates and draws, remembers the wheel delta it saw last, and
//            asks the quit question when Escape is pressed;
//   parent   a top-level scene with children: ScenarioChildA hands over to ScenarioChildB on its third
//            update; ScenarioChildB returns a new parent when the left button is pressed and asks the quit
//            question on Escape.
// Their state is dumped as "testScene".
#include "ScenarioRegistry.h"
#include "engine/core/ApplicationState.h"
#include "engine/input/Input.h"

namespace scenario {

namespace {

constexpr int kEscape = 27;
constexpr int kLeftButton = 1;

// What a test scene did, for the dump.
struct TestSceneRecord {
    int updates = 0;
    int draws = 0;
    int lastWheel = 0;
};

class CounterScene : public Child {
public:
    SceneBase* Update(Child**) override {
        ++record.updates;
        record.lastWheel = ApplicationState::GetInstance().GetWheelDelta();
        if (Input::GetKey(kEscape) == Input::kPressed) ApplicationState::GetInstance().ConfirmQuit();
        return this;
    }
    void Draw() override { ++record.draws; }
    void Finalize() override {}

    TestSceneRecord record;
};

class ScenarioChild : public SceneBase {
public:
    virtual SceneBase* Update() = 0;
};

class ScenarioParent : public Child {
public:
    ScenarioParent();
    ~ScenarioParent() override { delete child_; }
    SceneBase* Update(Child**) override {
        ++record.updates;
        SceneBase* next = child_->Update();
        if (next == child_) return this;
        if (auto* child = dynamic_cast<ScenarioChild*>(next)) {
            delete child_;
            child_ = child;
            return this;
        }
        return next;
    }
    void Draw() override { ++record.draws; }
    void Finalize() override {}
    const SceneBase* CurrentChild() const { return child_; }

    TestSceneRecord record;

private:
    ScenarioChild* child_;
};

class ScenarioChildB : public ScenarioChild {
public:
    SceneBase* Update() override {
        if (Input::GetKey(kEscape) == Input::kPressed) ApplicationState::GetInstance().ConfirmQuit();
        if (Input::GetKey(kLeftButton) == Input::kPressed) return new ScenarioParent;
        return this;
    }
};

class ScenarioChildA : public ScenarioChild {
public:
    SceneBase* Update() override { return ++updates_ == 3 ? static_cast<SceneBase*>(new ScenarioChildB) : this; }

private:
    int updates_ = 0;
};

ScenarioParent::ScenarioParent() : child_(new ScenarioChildA) {}

const TestSceneRecord* RecordOf(const Child& scene) {
    if (const auto* counter = dynamic_cast<const CounterScene*>(&scene)) return &counter->record;
    if (const auto* parent = dynamic_cast<const ScenarioParent*>(&scene)) return &parent->record;
    return nullptr;
}

const RegisterTestScene counter("counter", [] { return new CounterScene; });
const RegisterTestScene parent("parent", [] { return new ScenarioParent; });

const RegisterChildProbe parentChild([](const Child& scene) -> const SceneBase* {
    const auto* parent = dynamic_cast<const ScenarioParent*>(&scene);
    return parent ? parent->CurrentChild() : nullptr;
});

const RegisterDumpSection testSceneSection("testScene", [](JsonWriter& json) {
    const Child* scene = CurrentTopLevelScene();
    const TestSceneRecord* record = scene ? RecordOf(*scene) : nullptr;
    if (!record) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("updates").Value(record->updates);
    json.Key("draws").Value(record->draws);
    json.Key("lastWheel").Value(record->lastWheel);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
