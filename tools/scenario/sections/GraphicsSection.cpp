// Dump section "graphics": the back-buffer size, the shock-blur power of the post effect, and the quads queued
// in the quad batch's alpha and additive lists (the quads the next frame draws). Before the game has a device
// it is null: the post effect must not be made before start-up makes it.
#include "ScenarioRegistry.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"

namespace scenario {

namespace {

const RegisterDumpSection graphicsSection(
    "graphics",
    [](JsonWriter& json) {
        if (!GraphicsManager::GetInstance().GetDevice()) {
            json.Null();
            return;
        }
        const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
        json.BeginObject();
        json.Key("backBuffer").BeginArray().Value(present.backBufferWidth).Value(present.backBufferHeight).EndArray();
        json.Key("blurPower").Value(PostEffect::GetInstance().GetBlurPower());
        json.Key("alphaList").Value(static_cast<std::int64_t>(QuadBatch::GetInstance().AlphaList().size()));
        json.Key("additiveList").Value(static_cast<std::int64_t>(QuadBatch::GetInstance().AdditiveList().size()));
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
