// The third-person and first-person views: the ground clamp, the aim point with its sphere pre-test, and the
// mouse turning (dead zone, re-centring, decay, the pitch limits and the yaw wrap of the third-person view).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/ActionFPS.h"
#include "engine/camera/ActionNormal.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/camera/CameraWorld.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Cursor.h"
#include "platform/os/TestSeam.h"
#include "tests/engine/graphics/MeshFixture.h"

namespace {

// A turret pivot to follow, placed by a translation.
class Pivot : public CameraTarget {
public:
    explicit Pivot(const plat::Vec3& at, Mesh* mesh = nullptr, float radius = 0.0f)
        : world_(plat::MatrixTranslation(at)), mesh_(mesh), radius_(radius) {}
    plat::Matrix* GetMatrix(const std::string&) override { return &world_; }
    const plat::Matrix& GetWorldMatrix() const override { return world_; }
    Mesh* GetCollisionMesh() override {
        ++meshAsked;
        return mesh_;
    }
    float GetSphereRadius() const override { return radius_; }

    int meshAsked = 0;

private:
    plat::Matrix world_;
    Mesh* mesh_;
    float radius_;
};

class TestWorld : public CameraWorld {
public:
    TestWorld() { SetCameraWorld(this); }
    ~TestWorld() { SetCameraWorld(nullptr); }
    Mesh* GetCollisionMesh() const override { return collision; }
    void ForEachObstacle(const std::function<void(CameraTarget&)>& visit) const override {
        for (Pivot* obstacle : obstacles) visit(*obstacle);
    }

    Mesh* collision = nullptr;
    std::vector<Pivot*> obstacles;
};

class FollowingViewTest : public MeshFolderTest {
protected:
    void SetUp() override {
        MeshFolderTest::SetUp();
        plat::testseam::UseScriptedCursor(true);
        const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
        centre_ = {static_cast<int>(present.backBufferWidth / 2), static_cast<int>(present.backBufferHeight / 2)};
        plat::SetCursorPosition(centre_);
    }
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        plat::testseam::UseScriptedCursor(false);
        MeshFolderTest::TearDown();
    }

    // A flat ground at y = 0 over x, z in [-1000, 1000], or the unit cube.
    Mesh* LoadGround() {
        return ResourceManager::GetInstance().GetMesh(
            Write("ground.x", xfixture::TextFile(xfixture::FlatGround(1000))));
    }
    Mesh* LoadCube() {
        return ResourceManager::GetInstance().GetMesh(Write("cube.x", xfixture::TextFile(xfixture::Cube())));
    }

    template <typename View>
    std::shared_ptr<View> Follow(Camera& camera, Pivot& pivot, float sensitivity) {
        auto view = std::make_shared<View>();
        view->SetMouseSensitivity(sensitivity);
        view->SetTarget(&pivot);
        camera.SetAction(view);
        return view;
    }

    plat::Point centre_;
    TestWorld world_;
};

TEST_F(FollowingViewTest, TheThirdPersonEyeStaysAtLeastOneUnitAboveTheGround) {
    world_.collision = LoadGround();
    // Level and unturned, the eye is 2 units above the pivot's height: 1 up from the looked-at point.
    struct Case {
        const char* what;
        float pivotY;  // the eye's height is pivotY + 1
        float eyeY;
    };
    const Case cases[] = {
        {"half a unit above: raised by 0.5", -0.5f, 1.0f},
        {"below the ground: raised to 1", -3.0f, 1.0f},
        {"two units above: left alone", 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Camera camera;
        Pivot pivot({0, c.pivotY, 0});
        Follow<ActionNormal>(camera, pivot, ActionNormal::kMouseSensitivity)->Update(camera);
        EXPECT_FLOAT_EQ(camera.GetEye().y, c.eyeY) << c.what;
        EXPECT_EQ(camera.GetEye().z, -6.2f) << c.what;
        EXPECT_EQ(camera.GetLookAt(), (plat::Vec3{2.0f, c.pivotY + 1.0f, 0.0f})) << c.what;
    }

    // The first-person view has no clamp.
    Camera camera;
    Pivot pivot({0, -1.5f, 0});
    Follow<ActionFPS>(camera, pivot, ActionFPS::kMouseSensitivity)->Update(camera);
    EXPECT_FLOAT_EQ(camera.GetEye().y, -0.5f);
    EXPECT_EQ(camera.GetFieldOfView(), 30.0f);
}

TEST_F(FollowingViewTest, TheAimPointIsTheFirstThingTheSightMeetsOrNineThousandUnitsOut) {
    Camera camera;
    Pivot jeep({0, 10, 0});
    const auto view = Follow<ActionNormal>(camera, jeep, ActionNormal::kMouseSensitivity);
    view->Update(camera);
    const plat::Vec3 dir = plat::Normalize(camera.GetLookAt() - camera.GetEye());
    EXPECT_EQ(view->GetAimPoint(), camera.GetEye() + dir * 9999.0f) << "nothing in view";

    // A cube on the sight line 20 units ahead, one behind the eye and one beside the line.
    Mesh* cube = LoadCube();
    Pivot ahead(camera.GetEye() + dir * 20.0f, cube, 1.8f);
    Pivot behind(camera.GetEye() - dir * 20.0f, cube, 1.8f);
    Pivot beside(camera.GetEye() + dir * 20.0f + plat::Vec3{0, 5, 0}, cube, 1.8f);
    world_.obstacles = {&behind, &beside, &ahead};
    view->Update(camera);
    EXPECT_NEAR(plat::Length(view->GetAimPoint() - camera.GetEye()), 19.0f, 1e-3f) << "the cube's near face";
    EXPECT_EQ(behind.meshAsked, 0) << "a sphere behind the eye is never ray-tested";
    EXPECT_EQ(beside.meshAsked, 0) << "nor one the line passes by";
    EXPECT_EQ(ahead.meshAsked, 1);

    // With the eye inside a sphere behind it, that object is tested after all.
    Pivot around(camera.GetEye() - dir * 1.0f, nullptr, 3.0f);
    world_.obstacles = {&around};
    view->Update(camera);
    EXPECT_EQ(around.meshAsked, 1);
}

TEST_F(FollowingViewTest, TheMouseTurnsBeyondOnePixelAndTheTurnDecays) {
    Camera camera;
    Pivot jeep({0, 50, 0});
    const auto view = Follow<ActionNormal>(camera, jeep, ActionNormal::kMouseSensitivity);
    const float s = ActionNormal::kMouseSensitivity;

    // A steady one-pixel drift never turns the view and never moves the cursor.
    for (int i = 0; i < 5; ++i) {
        plat::SetCursorPosition({centre_.x + 1, centre_.y - 1});
        view->Update(camera);
        EXPECT_EQ(plat::GetCursorPosition().x, centre_.x + 1);
    }
    EXPECT_EQ(camera.GetYaw(), 0.0f);
    EXPECT_EQ(camera.GetPitch(), 0.0f);

    // Ten pixels right: the cursor goes back to the centre, the yaw turns by the velocity and goes on turning
    // by 0.7 of it each frame.
    plat::SetCursorPosition({centre_.x + 10, centre_.y});
    view->Update(camera);
    EXPECT_EQ(plat::GetCursorPosition().x, centre_.x);
    const float velocity = 10.0f * s;
    EXPECT_EQ(camera.GetYaw(), 0.0f + velocity * s);
    EXPECT_EQ(view->GetYawVelocity(), velocity * 0.7f);
    const float yaw = camera.GetYaw();
    view->Update(camera);
    EXPECT_EQ(camera.GetYaw(), yaw + velocity * 0.7f * s);

    // The third-person pitch holds at its limits and the yaw wraps into [0, 360).
    camera.SetYaw(359.0f);
    plat::SetCursorPosition({centre_.x + 300, centre_.y + 3000});
    view->Update(camera);
    EXPECT_EQ(camera.GetPitch(), 30.0f);
    EXPECT_GE(camera.GetYaw(), 0.0f);
    EXPECT_LT(camera.GetYaw(), 10.0f);
    plat::SetCursorPosition({centre_.x, centre_.y - 9000});
    view->Update(camera);
    view->Update(camera);
    EXPECT_EQ(camera.GetPitch(), -60.0f);

    // The first-person view lets the pitch pass any value.
    const auto close = Follow<ActionFPS>(camera, jeep, ActionFPS::kMouseSensitivity);
    plat::SetCursorPosition({centre_.x, centre_.y + 40000});
    close->Update(camera);
    EXPECT_GT(camera.GetPitch(), 90.0f);
}

TEST_F(FollowingViewTest, ContinuousFiringTipsTheStoredPitchUntilTheLowerLimitHoldsIt) {
    Camera camera;
    camera.SetShakeFlag(1);
    Pivot jeep({0, 50, 0});
    const auto view = Follow<ActionNormal>(camera, jeep, ActionNormal::kMouseSensitivity);
    camera.SetPitch(-59.9f);
    view->Update(camera);
    EXPECT_FLOAT_EQ(camera.GetPitch(), -59.95f) << "written, then tipped for the next frame";
    view->Update(camera);
    view->Update(camera);
    EXPECT_FLOAT_EQ(camera.GetPitch(), -60.05f);
    view->Update(camera);
    EXPECT_FLOAT_EQ(camera.GetPitch(), -60.05f) << "clamped to -60 each frame before the tip";
}

TEST(CameraKindsTest, KindsOneAndTwoFollowTheManagersTarget) {
    CameraManager& manager = CameraManager::GetInstance();
    manager.CreateCamera();
    Pivot jeep({0, 0, 0});
    manager.SetTarget(&jeep);
    manager.ChangeAction(2);
    const auto* close = dynamic_cast<const ActionFPS*>(manager.GetCamera()->GetAction());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetTarget(), &jeep);
    EXPECT_EQ(close->GetMouseSensitivity(), 0.07f);
    manager.ChangeAction(1);
    const auto* normal = dynamic_cast<const ActionNormal*>(manager.GetCamera()->GetAction());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetMouseSensitivity(), 0.13f);

    // Forgetting another object leaves the target; forgetting the followed one clears it everywhere.
    Pivot other({0, 0, 0});
    manager.ForgetTarget(&other);
    EXPECT_EQ(normal->GetTarget(), &jeep);
    manager.ForgetTarget(&jeep);
    EXPECT_EQ(normal->GetTarget(), nullptr);
    EXPECT_EQ(manager.GetTarget(), nullptr);
}

}  // namespace
