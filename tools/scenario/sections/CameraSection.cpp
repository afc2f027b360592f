// Dump section "camera": the current camera's behaviour kind (null while it has none), eye, look-at, up and
// field of view in degrees; null before a camera is made.
#include "ScenarioRegistry.h"
#include "engine/camera/CameraManager.h"

namespace scenario {

namespace {

void WriteVector(JsonWriter& json, const plat::Vec3& v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

const RegisterDumpSection cameraSection("camera", [](JsonWriter& json) {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera) {
        json.Null();
        return;
    }
    json.BeginObject();
    // No kind has its behaviour in the game yet; each adds its kind here when it comes.
    json.Key("kind").Null();
    json.Key("eye");
    WriteVector(json, camera->GetEye());
    json.Key("look");
    WriteVector(json, camera->GetLookAt());
    json.Key("up");
    WriteVector(json, camera->GetUp());
    json.Key("fov").Value(camera->GetFieldOfView());
    json.EndObject();
});

}  // namespace

}  // namespace scenario
