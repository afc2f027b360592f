// Dump section "sound": whether the sound device produces output, where the 3D listener is (game axes) and how
// many sources are playing right now.
#include "ScenarioRegistry.h"
#include "engine/sound/SoundManager.h"

namespace scenario {

namespace {

const RegisterDumpSection soundSection(
    "sound",
    [](JsonWriter& json) {
        SoundManager& sound = SoundManager::GetInstance();
        const plat::Vec3 listener = sound.GetListener().Position();
        json.BeginObject();
        json.Key("output").Value(sound.GetDevice().HasOutput());
        json.Key("listener").BeginArray().Value(listener.x).Value(listener.y).Value(listener.z).EndArray();
        json.Key("playingSources").Value(static_cast<std::int64_t>(sound.GetDevice().PlayingSourceCount()));
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
