// The title, mission-complete, boss, move and orbit views: how many updates each cut-scene takes before it
// reports done, which selections clear the done flag, the moves starting from whatever the camera showed last
// (the boss view's last frame, a rolled first-person up), their arcs and end views, and the views that hang on
// the player, on the followed object's turret or on its world matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/ActionBossAppearance.h"
#include "engine/camera/ActionLookAtObject.h"
#include "engine/camera/ActionMissionComp.h"
#include "engine/camera/ActionTitle.h"
#include "engine/camera/ActionToNowMove.h"
#include "engine/camera/ActionToTargetMove.h"
#include "engine/camera/CameraManager.h"
#include "engine/camera/CameraWorld.h"
#include "engine/core/ApplicationState.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "platform/math/Matrix.h"
#include "platform/os/Cursor.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "tests/engine/graphics/MeshFixture.h"

namespace {

constexpr float kRadians = 0.017453f;

// A vehicle to follow: a world matrix and a turret frame of its own.
class Vehicle : public CameraTarget {
public:
    // The turret frame starts as a copy of the world matrix, so the two agree until SetTurret
    // moves the turret alone.
    explicit Vehicle(const plat::Matrix& world) : world_(world), turret_(world) {}
    // Hands out the address of a member, so the vehicle has to outlive whoever keeps the pointer.
    // Names other than turret_xy get the world matrix.
    plat::Matrix* GetMatrix(const std::string& part) override { return part == "turret_xy" ? &turret_ : &world_; }
    const plat::Matrix& GetWorldMatrix() const override { return world_; }
    Mesh* GetCollisionMesh() override { return nullptr; }
    float GetSphereRadius() const override { return 0.0f; }

    void SetTurret(const plat::Matrix& turret) { turret_ = turret; }

private:
    plat::Matrix world_;
    plat::Matrix turret_;
};

// The world the views look into: a collision mesh and the player manager's player.
class TestWorld : public CameraWorld {
public:
    // Registers itself for its lifetime and leaves no world behind, so two of these must not
    // overlap: the first one destroyed would unregister the other.
    TestWorld() { SetCameraWorld(this); }
    ~TestWorld() { SetCameraWorld(nullptr); }
    Mesh* GetCollisionMesh() const override { return collision; }
    void ForEachObstacle(const std::function<void(CameraTarget&)>&) const override {}
    CameraTarget* GetPlayer() const override { return player; }

    Mesh* collision = nullptr;
    CameraTarget* player = nullptr;
};

void ExpectNear(const plat::Vec3& got, const plat::Vec3& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Runs the views through the CameraManager singleton with scripted mouse and keys. Camera, target
// and wheel delta live outside the fixture, so SetUp gives each test a new camera and TearDown
// takes back the target and the wheel delta.
class ScriptedViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testseam::UseScriptedCursor(true);
        plat::testseam::UseScriptedKeys(true);
        const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
        // Whole-pixel middle of the back buffer; the views read the mouse as an offset from it, so
        // a cursor left here means no turning.
        centre_ = {static_cast<int>(present.backBufferWidth / 2), static_cast<int>(present.backBufferHeight / 2)};
        plat::SetCursorPosition(centre_);
        CameraManager::GetInstance().CreateCamera();
        CameraManager::GetInstance().SetTarget(&jeep_);
        world_.player = &jeep_;
    }
    void TearDown() override {
        // The manager holds the address of a vehicle that dies with this fixture, so the target
        // goes before the members do.
        CameraManager::GetInstance().ClearTarget();
        ApplicationState::GetInstance().SetWheelDelta(0);
        plat::testseam::UseScriptedKeys(false);
        plat::testseam::UseScriptedCursor(false);
    }

    Camera& camera() { return *CameraManager::GetInstance().GetCamera(); }
    ActionBase& action() { return *camera().GetAction(); }
    // Selects `kind` with `target` set first, as the stage scripts do.
    void Select(int kind, CameraTarget* target) {
        // The target comes first because the moves compute their end view inside ChangeAction; one
        // set afterwards would not reach them.
        CameraManager::GetInstance().SetTarget(target);
        CameraManager::GetInstance().ChangeAction(kind);
    }
    void Pose(const plat::Vec3& eye, const plat::Vec3& lookAt, const plat::Vec3& up = {0, 1, 0}) {
        camera().SetEye(eye);
        camera().SetLookAt(lookAt);
        camera().SetUp(up);
    }
    // Updates the running view until the done flag is set; the number of that update, or 0 within `limit`.
    int UpdatesUntilDone(int limit) {
        // The flag is read after each update, so one already set on entry can end the count at 1;
        // callers clear it or select a kind that does.
        for (int update = 1; update <= limit; ++update) {
            action().Update(camera());
            if (camera().GetDoneFlag() == 1) return update;
        }
        return 0;
    }

    plat::Point centre_;
    TestWorld world_;
    // Heading 90 degrees, at (100, 2, 50).
    Vehicle jeep_{plat::MatrixRotationY(90.0f * kRadians) * plat::MatrixTranslation(100, 2, 50)};
    // The rotation is applied first, so the boss turns about its own origin before it moves to
    // (-40, 0, 300).
    Vehicle boss_{plat::MatrixRotationY(-30.0f * kRadians) * plat::MatrixTranslation(-40, 0, 300)};
};

TEST_F(ScriptedViewTest, OnlyTheCutScenesClearTheDoneFlagAndReportTheirEnd) {
    struct Case {
        int kind;
        int doneOnUpdate;  // 0: never within 400 updates
    };
    // Kind 4 needs 101 updates for each side and 125 to settle, 327 in all. Kinds 5 and 6 fly 50
    // steps of 0.02 and report on the 51st update.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 101 + 101 + 125}, {5, 51}, {6, 51}, {7, 0}};
    for (const Case& c : cases) {
        // A new camera for each kind, so no angle or behaviour of the previous one carries over;
        // the pose has to precede the selection that starts from it.
        CameraManager::GetInstance().CreateCamera();
        Pose({0, 20, -100}, {0, 0, 0});
        camera().SetDoneFlag(1);
        Select(c.kind, c.kind == 4 || c.kind == 6 ? &boss_ : &jeep_);
        const int clears = c.kind >= 4 && c.kind <= 6 ? 0 : 1;
        EXPECT_EQ(camera().GetDoneFlag(), clears) << "kind " << c.kind << ": only kinds 4 to 6 clear the flag";
        EXPECT_EQ(camera().GetAction()->GetTarget(), c.kind == 4 || c.kind == 6 ? &boss_ : &jeep_) << c.kind;
        // Kinds 0 to 3 and 7 still carry the 1 from above, which would end the count at the first
        // update.
        camera().SetDoneFlag(0);
        EXPECT_EQ(UpdatesUntilDone(400), c.doneOnUpdate) << "kind " << c.kind;
        EXPECT_EQ(camera().GetUp(), (plat::Vec3{0, 1, 0})) << "kind " << c.kind;
        EXPECT_TRUE(std::isfinite(camera().GetEye().x) && std::isfinite(camera().GetLookAt().y)) << c.kind;
    }
}

TEST_F(ScriptedViewTest, TheBossViewSlidesAlongBothSidesThenSettlesInFrontOfTheBoss) {
    Select(4, &boss_);
    auto& view = dynamic_cast<ActionBossAppearance&>(action());
    const plat::Matrix& frame = boss_.GetWorldMatrix();
    int update = 0;
    // Takes an absolute update number, not a count: run(100) after run(1) makes 99 more updates.
    auto run = [&](int until) {
        while (update < until) {
            view.Update(camera());
            ++update;
        }
    };
    run(1);
    ExpectNear(camera().GetEye(), plat::TransformCoord({-11, -2, 0.01f}, frame), 1e-4f, "first side, first step");
    run(100);
    EXPECT_EQ(view.GetPhase(), 0) << "the sum of a hundred 0.01 steps stays a hair below 1";
    run(101);
    EXPECT_EQ(view.GetPhase(), 1);
    ExpectNear(camera().GetEye(), plat::TransformCoord({13, 5, -1}, frame), 1e-4f, "the other side's start");
    ExpectNear(camera().GetLookAt(), plat::TransformCoord({0, 0, 4}, frame), 1e-4f, "the other side's start");
    run(201);
    EXPECT_EQ(view.GetPhase(), 1);
    run(202);
    EXPECT_EQ(view.GetPhase(), 2);
    ExpectNear(camera().GetEye(), plat::TransformCoord({0, -2, 12}, frame), 1e-4f, "settling from 5 units off");
    // Going from 12 to 17 units ahead in the 125 updates 203 to 327 averages 0.04 a step; checking
    // both 326 and 327 pins the end to one update.
    run(326);
    EXPECT_EQ(camera().GetDoneFlag(), 0);
    run(327);
    EXPECT_EQ(camera().GetDoneFlag(), 1);
    ExpectNear(camera().GetEye(), plat::TransformCoord({0, -2, 17}, frame), 1e-4f, "17 units ahead");
    ExpectNear(camera().GetLookAt(), plat::TransformCoord({0, 4, 0}, frame), 1e-4f, "4 above its origin");
    EXPECT_EQ(camera().GetFieldOfView(), 60.0f);
    run(340);
    EXPECT_EQ(view.GetPhase(), 2) << "the settled view stays";

    // The boss taken from the camera (its owner deletes it): the view stands.
    const plat::Vec3 eye = camera().GetEye();
    CameraManager::GetInstance().ForgetTarget(&boss_);
    view.Update(camera());
    EXPECT_EQ(camera().GetEye(), eye);
}

TEST_F(ScriptedViewTest, TheMoveBackStartsFromTheBossViewsLastFrameAndEndsBehindTheTurret) {
    Select(4, &boss_);
    // 150 updates stop 49 into the second side, so the move starts from the middle of a slide and
    // not from a tidy pose.
    for (int i = 0; i < 150; ++i) action().Update(camera());
    const plat::Vec3 fromEye = camera().GetEye(), fromLook = camera().GetLookAt();
    // Set after the boss view and before the selection, since the end view is computed from the
    // angles at that moment: 8.2 * sin(30) = 4.1 gives the height checked below.
    camera().SetPitch(30.0f);
    camera().SetYaw(0.0f);
    camera().SetFieldOfView(45.0f);
    Select(5, &jeep_);
    auto& move = dynamic_cast<ActionToNowMove&>(action());

    // The end: 2 to the side of and 1 above the turret pivot, the eye 8.2 away at a pitch of 30 degrees.
    const plat::Vec3 endLook = plat::TransformCoord({2, 1, 0}, *jeep_.GetMatrix("turret_xy"));
    ExpectNear(move.GetEndLook(), endLook, 1e-4f, "the end look");
    EXPECT_NEAR(move.GetEndEye().y - endLook.y, 4.1f, 1e-4f);
    EXPECT_NEAR(plat::Length(move.GetEndEye() - endLook), 8.2f, 1e-4f);

    move.Update(camera());
    EXPECT_EQ(camera().GetEye(), fromEye + (move.GetEndEye() - fromEye) * 0.02f) << "no lift on the first frame";
    EXPECT_EQ(camera().GetLookAt(), fromLook + (move.GetEndLook() - fromLook) * 0.02f);
    for (int update = 2; update <= 50; ++update) move.Update(camera());
    EXPECT_EQ(camera().GetDoneFlag(), 0) << "50 frames of flight";
    move.Update(camera());
    EXPECT_EQ(camera().GetDoneFlag(), 1) << "done on the 51st update";
    // Fifty added steps of 0.02 may miss the end by rounding, so exact equality requires the last
    // update to land on the stored end view.
    EXPECT_EQ(camera().GetEye(), move.GetEndEye()) << "exactly the end view";
    EXPECT_EQ(camera().GetLookAt(), move.GetEndLook());
    const plat::Vec3 along = plat::Normalize(move.GetEndLook() - move.GetEndEye());
    // The loose tolerance allows for the ray's length: an error of 0.000001 in the direction grows
    // to about 0.01 at 9999 units.
    ExpectNear(move.GetAimPoint(), move.GetEndEye() + along * 9999.0f, 0.05f, "the aim point refreshed");
    EXPECT_EQ(camera().GetFieldOfView(), 45.0f) << "the move back leaves the field of view";
}

TEST_F(ScriptedViewTest, TheMoveOntoAnObjectTurnsARolledUpBackUpright) {
    // As the first-person view leaves it: rolled with the turret, 30 degrees wide.
    const plat::Vec3 rolled = plat::Normalize({0.4f, 0.9f, -0.2f});
    Pose({10, 3, 10}, {12, 3, 30}, rolled);
    camera().SetFieldOfView(30.0f);
    Select(6, &boss_);
    auto& move = dynamic_cast<ActionToTargetMove&>(action());
    EXPECT_EQ(camera().GetFieldOfView(), 60.0f) << "set at the selection";

    const plat::Vec3 endLook = move.GetEndLook();
    ExpectNear(endLook, plat::TransformCoord({16, 0, 0}, boss_.GetWorldMatrix()), 1e-4f, "16 along its own x");
    // 20 back along world z, tilted 10 degrees down onto the end look.
    EXPECT_NEAR(move.GetEndEye().y - endLook.y, 20.0f * std::sin(10.0f * kRadians), 1e-4f);
    EXPECT_NEAR(endLook.z - move.GetEndEye().z, 20.0f * std::cos(10.0f * kRadians), 1e-4f);
    // The eye has no sideways offset in world x although the boss is turned by -30 degrees, so the
    // 20 units follow the world's axis and not the boss's.
    EXPECT_NEAR(move.GetEndEye().x, endLook.x, 1e-4f);

    move.Update(camera());
    // The up is blended component by component and not normalised, so on the way it is slightly
    // shorter than 1.
    EXPECT_EQ(camera().GetUp(), rolled + (plat::Vec3{0, 1, 0} - rolled) * 0.02f);
    const plat::Vec3 start{10, 3, 10};
    EXPECT_EQ(camera().GetEye(), start + (move.GetEndEye() - start) * 0.02f);
    EXPECT_EQ(UpdatesUntilDone(100), 50) << "the 51st update from the selection";
    EXPECT_EQ(camera().GetUp(), (plat::Vec3{0, 1, 0}));
    EXPECT_EQ(camera().GetEye(), move.GetEndEye());
}

TEST_F(ScriptedViewTest, TheMoveArcsInProportionToItsLengthUpToThirtyUnits) {
    struct Case {
        float length;
        float arcHeight;
    };
    // The height is 3/70 of the length, held at 30: 350 gives 15, while 2000 would give about
    // 85.7.
    const Case cases[] = {{350, 15}, {700, 30}, {2000, 30}, {70, 3}};
    for (const Case& c : cases) {
        // The end eye of kind 6 lies at a fixed place; start that far in front of it, on the same height.
        Select(6, &boss_);
        const plat::Vec3 endEye = dynamic_cast<ActionMoveBase&>(action()).GetEndEye();
        const plat::Vec3 start = endEye + plat::Vec3{c.length, 0, 0};
        Pose(start, start + plat::Vec3{0, 0, 1});
        // The first selection served to read the end eye; this one makes the flight start c.length
        // away from it.
        Select(6, &boss_);
        auto& move = dynamic_cast<ActionMoveBase&>(action());
        EXPECT_NEAR(move.GetArcHeight(), c.arcHeight, 1e-3f) << c.length;
        // Counters 0 to 25 make 26 updates; 25 is half of the 50-step flight, where the lift
        // peaks.
        for (int update = 0; update <= 25; ++update) move.Update(camera());
        // The update with counter 25 is the 26th: 26 steps along the line, at the top of the arc.
        const plat::Vec3 onLine = start + (endEye - start) * 0.02f * 26.0f;
        // Start and end share one height, so the whole y difference is the arc. The x tolerance
        // below is wider because x covers up to 2000 units, where float rounding is coarser.
        EXPECT_NEAR(camera().GetEye().y - onLine.y, c.arcHeight, 1e-3f) << c.length;
        EXPECT_NEAR(camera().GetEye().x, onLine.x, 1e-2f) << c.length;
    }
}

TEST_F(ScriptedViewTest, AMoveSelectedWithoutATargetLeavesTheCameraAndReportsDone) {
    for (int kind : {5, 6}) {
        Pose({1, 2, 3}, {4, 5, 6}, {0, 0, 1});
        camera().SetFieldOfView(30.0f);
        Select(kind, nullptr);
        EXPECT_EQ(camera().GetFieldOfView(), 30.0f) << kind;
        // A limit of 1 makes the helper return 0 unless the first update leaves the flag set,
        // where a real flight takes 51.
        EXPECT_EQ(UpdatesUntilDone(1), 1) << "kind " << kind << ": a waiting script goes on";
        EXPECT_EQ(camera().GetEye(), (plat::Vec3{1, 2, 3})) << kind;
        EXPECT_EQ(camera().GetLookAt(), (plat::Vec3{4, 5, 6})) << kind;
        EXPECT_EQ(camera().GetUp(), (plat::Vec3{0, 0, 1})) << kind;
        // A target set while it runs changes nothing: the flight was set up at the selection.
        CameraManager::GetInstance().SetTarget(&jeep_);
        action().Update(camera());
        EXPECT_EQ(camera().GetEye(), (plat::Vec3{1, 2, 3})) << kind;
    }
}

TEST_F(ScriptedViewTest, TheTitleViewHangsOnThePlayerWhateverTheTarget) {
    camera().SetFieldOfView(45.0f);
    Select(0, &jeep_);
    action().Update(camera());
    const plat::Vec3 eye = camera().GetEye(), lookAt = camera().GetLookAt();
    ExpectNear(lookAt, plat::TransformCoord({2.8f, 1.8f, 0.2f}, jeep_.GetWorldMatrix()), 1e-4f, "beside the jeep");
    // The eye sits 1 and 8.4 units off at right angles, about 8.46 in all. Turning keeps that
    // length, so it is checked without working out the angles.
    EXPECT_NEAR(plat::Length(eye - lookAt), std::sqrt(1.0f + 8.4f * 8.4f), 1e-4f);
    EXPECT_EQ(camera().GetPitch(), -2.3f);
    EXPECT_EQ(camera().GetYaw(), 148.5f);
    EXPECT_EQ(camera().GetFieldOfView(), 45.0f) << "left unchanged";

    CameraManager::GetInstance().SetTarget(&boss_);
    action().Update(camera());
    EXPECT_EQ(camera().GetEye(), eye) << "the target is not used";

    // The world release deleted the player: the view stands.
    world_.player = nullptr;
    // An update with a player would write -2.3 again, so the 7 surviving shows that the pitch was
    // not written.
    camera().SetPitch(7.0f);
    action().Update(camera());
    EXPECT_EQ(camera().GetEye(), eye);
    EXPECT_EQ(camera().GetPitch(), 7.0f);
}

TEST_F(ScriptedViewTest, TheOrbitViewTurnsWithTheMouseAndZoomsWithTheWheel) {
    Select(7, &jeep_);
    auto& view = dynamic_cast<ActionLookAtObject&>(action());
    // The turn about y leaves (0, 1, 0) in place, so the pivot is the jeep's position one up:
    // (100, 3, 50).
    const plat::Vec3 pivot = plat::TransformCoord({0, 1, 0}, jeep_.GetWorldMatrix());
    view.Update(camera());
    ExpectNear(camera().GetEye(), pivot + plat::Vec3{0, 0, -2.5f}, 1e-5f, "still: 2.5 behind the pivot");

    ApplicationState::GetInstance().SetWheelDelta(3 * 120);
    view.Update(camera());
    // 360 wheel units at 0.03 each give 10.8, and -2.5 + 10.8 = 8.3 puts the eye on the other side
    // of the pivot.
    EXPECT_FLOAT_EQ(view.GetZoom(), 10.8f);
    ExpectNear(camera().GetEye(), pivot + plat::Vec3{0, 0, 8.3f}, 1e-4f, "three notches: past the pivot");
    plat::testseam::SetKeyDown(plat::key::kControl, true);
    ApplicationState::GetInstance().SetWheelDelta(-120);
    view.Update(camera());
    // At 0.1 a unit, -120 takes off 12 and leaves a zoom of -1.2.
    EXPECT_FLOAT_EQ(view.GetZoom(), 10.8f - 12.0f) << "Ctrl zooms by 0.1 per unit";
    plat::testseam::SetKeyDown(plat::key::kControl, false);
    ApplicationState::GetInstance().SetWheelDelta(0);

    plat::testseam::SetCursorPosition({centre_.x + 1, centre_.y - 1});
    view.Update(camera());
    EXPECT_EQ(camera().GetYaw(), 0.0f) << "a one-pixel drift turns nothing";
    EXPECT_EQ(plat::GetCursorPosition(), (plat::Point{centre_.x + 1, centre_.y - 1}));
    plat::testseam::SetCursorPosition({centre_.x + 10, centre_.y - 4});
    view.Update(camera());
    // The turn is 0.2 degrees a pixel: 10 across give 2, and -4 down give -0.8.
    EXPECT_FLOAT_EQ(camera().GetYaw(), 2.0f);
    EXPECT_FLOAT_EQ(camera().GetPitch(), -0.8f);
    EXPECT_EQ(plat::GetCursorPosition(), centre_) << "back at the centre";
    view.Update(camera());
    EXPECT_FLOAT_EQ(camera().GetYaw(), 2.0f) << "no damping: the turn stops with the mouse";
    EXPECT_EQ(camera().GetFieldOfView(), 60.0f);
}

// Builds on the mesh folder fixture because the test needs a ground file to load. It registers no
// world itself, so the test can run without a map first and add one later.
class MissionCompleteViewTest : public MeshFolderTest {
protected:
    void SetUp() override {
        MeshFolderTest::SetUp();
        plat::testseam::UseScriptedCursor(true);
    }
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        plat::testseam::UseScriptedCursor(false);
        MeshFolderTest::TearDown();
    }
    // Two triangles at y = 0 over x, z in [-1000, 1000].
    Mesh* LoadGround() {
        xfixture::Model model;
        model.positions = {{-1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}, {1000, 0, -1000}};
        // Both faces run clockwise seen from above, so their normals point up.
        model.faces = {{0, 1, 2}, {0, 2, 3}};
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        return ResourceManager::GetInstance().GetMesh(Write("ground.x", xfixture::TextFile(model)));
    }
};

TEST_F(MissionCompleteViewTest, TheThirdPersonViewFreezesAtThePreviousAnglesAboveTheGround) {
    Camera camera;
    camera.SetPitch(20.0f);
    camera.SetYaw(90.0f);
    camera.SetFieldOfView(30.0f);
    Vehicle jeep(plat::MatrixIdentity());
    jeep.SetTurret(plat::MatrixTranslation(0, 3, 0));
    camera.SetActionMissionComp(&jeep);
    ActionBase& view = *camera.GetAction();

    // No map: nothing clamps and the aim ray meets nothing.
    view.Update(camera);
    // This is 2 beside and 1 above the turret at y 3. The world matrix is the identity and would
    // give (2, 1, 0), so the check tells the two frames apart.
    const plat::Vec3 lookAt{2, 4, 0};
    EXPECT_EQ(camera.GetLookAt(), lookAt);
    EXPECT_NEAR(plat::Length(camera.GetEye() - lookAt), 6.2f, 1e-4f);
    EXPECT_NEAR(camera.GetEye().y - lookAt.y, 6.2f * std::sin(20.0f * kRadians), 1e-4f);
    EXPECT_NEAR(camera.GetEye().x - lookAt.x, -6.2f * std::cos(20.0f * kRadians), 1e-4f) << "yaw 90: from -x";
    EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
    const plat::Vec3 along = plat::Normalize(lookAt - camera.GetEye());
    ExpectNear(view.GetAimPoint(), camera.GetEye() + along * 9999.0f, 0.05f, "nothing in view");
    const plat::Vec3 eye = camera.GetEye();
    view.Update(camera);
    EXPECT_EQ(camera.GetEye(), eye) << "no turning, shake or jitter";
    EXPECT_EQ(camera.GetPitch(), 20.0f);

    // Over a ground: the eye kept 1 unit above it, and the aim ray stops at it.
    TestWorld world;
    world.collision = LoadGround();
    jeep.SetTurret(plat::MatrixTranslation(0, -3, 0));
    view.Update(camera);
    // The look-at point is now at y -2 and the eye would be 2.12 higher, at 0.12, so the clamp
    // raises it to 1.
    EXPECT_FLOAT_EQ(camera.GetEye().y, 1.0f);
    EXPECT_NEAR(view.GetAimPoint().y, 0.0f, 1e-3f);

    const plat::Vec3 clamped = camera.GetEye();
    // Replaces the behaviour that view refers to, so from here the new one is fetched through
    // GetAction.
    camera.SetActionMissionComp(nullptr);
    camera.GetAction()->Update(camera);
    EXPECT_EQ(camera.GetEye(), clamped) << "without a target the view stands";
}

}  // namespace
