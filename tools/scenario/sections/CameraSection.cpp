// Dump section "camera": the current camera's behaviour kind (null while it has none), eye, look-at, up, field
// of view in degrees, pitch and yaw, and the behaviour's aim point (null without a behaviour); null before a
// camera is made.
#include "ScenarioRegistry.h"
#include "engine/camera/ActionBossAppearance.h"
#include "engine/camera/ActionFPS.h"
#include "engine/camera/ActionLookAtObject.h"
#include "engine/camera/ActionMissionComp.h"
#include "engine/camera/ActionNormal.h"
#include "engine/camera/ActionTitle.h"
#include "engine/camera/ActionToNowMove.h"
#include "engine/camera/ActionToTargetMove.h"
#include "engine/camera/CameraManager.h"

namespace scenario {

namespace {

void WriteVector(JsonWriter& json, const plat::Vec3& v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

// The camera kind of the behaviour, as CameraManager::ChangeAction numbers them; -1 for none.
int KindOf(const ActionBase* action) {
    if (dynamic_cast<const ActionTitle*>(action)) return 0;
    if (dynamic_cast<const ActionNormal*>(action)) return 1;
    if (dynamic_cast<const ActionFPS*>(action)) return 2;
    if (dynamic_cast<const ActionMissionComp*>(action)) return 3;
    if (dynamic_cast<const ActionBossAppearance*>(action)) return 4;
    if (dynamic_cast<const ActionToNowMove*>(action)) return 5;
    if (dynamic_cast<const ActionToTargetMove*>(action)) return 6;
    if (dynamic_cast<const ActionLookAtObject*>(action)) return 7;
    return -1;
}

const RegisterDumpSection cameraSection("camera", [](JsonWriter& json) {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera) {
        json.Null();
        return;
    }
    json.BeginObject();
    const ActionBase* action = camera->GetAction();
    const int kind = KindOf(action);
    json.Key("kind");
    kind >= 0 ? json.Value(kind) : json.Null();
    json.Key("eye");
    WriteVector(json, camera->GetEye());
    json.Key("look");
    WriteVector(json, camera->GetLookAt());
    json.Key("up");
    WriteVector(json, camera->GetUp());
    json.Key("fov").Value(camera->GetFieldOfView());
    json.Key("pitch").Value(camera->GetPitch());
    json.Key("yaw").Value(camera->GetYaw());
    json.Key("aim");
    if (action) {
        WriteVector(json, action->GetAimPoint());
    } else {
        json.Null();
    }
    json.EndObject();
});

}  // namespace

}  // namespace scenario
