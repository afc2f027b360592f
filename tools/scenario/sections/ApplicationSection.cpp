// Dump section "application": the client size that the window messages recorded, the wheel delta of the frame
// and the mouse position in back-buffer pixels as the game reads it.
#include "ScenarioRegistry.h"
#include "engine/core/ApplicationState.h"
#include "engine/input/Utility.h"

namespace scenario {

namespace {

const RegisterDumpSection applicationSection(
    "application",
    [](JsonWriter& json) {
        const ApplicationState& state = ApplicationState::GetInstance();
        const plat::Point mouse = Utility::GetInstance().GetMousePosition();
        json.BeginObject();
        json.Key("clientWidth").Value(state.GetClientWidth());
        json.Key("clientHeight").Value(state.GetClientHeight());
        json.Key("wheelDelta").Value(state.GetWheelDelta());
        json.Key("mouse").BeginArray().Value(mouse.x).Value(mouse.y).EndArray();
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
