// The camera manager's rules: what a new camera starts from, which selections change nothing, how the target
// reaches the running behaviour and is forgotten at a world release, and the projection's aspect, which is the
// back buffer's whatever the window's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/os/Random.h"
#include "platform/os/Window.h"

namespace {

// A behaviour that stays where it is put.
class StillView : public ActionBase {
public:
    void Update(Camera&) override {}
};

// An object to follow; the camera only keeps its address.
class Marker : public CameraTarget {
public:
    plat::Matrix* GetMatrix(const std::string&) override { return &world_; }
    const plat::Matrix& GetWorldMatrix() const override { return world_; }
    Mesh* GetCollisionMesh() override { return nullptr; }
    float GetSphereRadius() const override { return 1.0f; }

private:
    plat::Matrix world_;
};

TEST(CameraManagerTest, ANewCameraStartsFromUpAndSixtyDegreesWhateverTheOldOneShowed) {
    CameraManager& manager = CameraManager::GetInstance();
    manager.CreateCamera();
    Camera* old = manager.GetCamera();
    // As the first-person view leaves it.
    old->SetUp({0.3f, 0.9f, 0.1f});
    old->SetFieldOfView(30.0f);
    old->SetEye({1, 2, 3});
    old->SetPitch(12.0f);
    old->SetDoneFlag(1);
    auto behaviour = std::make_shared<StillView>();
    std::weak_ptr<ActionBase> watch = behaviour;
    old->SetAction(std::move(behaviour));

    manager.CreateCamera();
    const Camera* fresh = manager.GetCamera();
    EXPECT_EQ(fresh->GetUp(), (plat::Vec3{0, 1, 0}));
    EXPECT_EQ(fresh->GetFieldOfView(), 60.0f);
    EXPECT_EQ(fresh->GetEye(), plat::Vec3{});
    EXPECT_EQ(fresh->GetLookAt(), plat::Vec3{});
    EXPECT_EQ(fresh->GetPitch(), 0.0f);
    EXPECT_EQ(fresh->GetDoneFlag(), 0);
    EXPECT_EQ(fresh->GetAction(), nullptr);
    EXPECT_TRUE(watch.expired()) << "the old camera's behaviour is released with it";
}

TEST(CameraManagerTest, KindsOutsideTheTableOrWithoutTheirBehaviourChangeNothing) {
    CameraManager& manager = CameraManager::GetInstance();
    manager.CreateCamera();
    Camera& camera = *manager.GetCamera();
    auto behaviour = std::make_shared<StillView>();
    camera.SetAction(behaviour);
    // Kinds 4 to 6 would clear the done flag; none of them may touch it while its behaviour is missing.
    for (int kind : {-1, 8, 100, 0, 1, 2, 3, 4, 5, 6, 7}) {
        camera.SetDoneFlag(1);
        manager.ChangeAction(kind);
        EXPECT_EQ(camera.GetAction(), behaviour.get()) << "kind " << kind;
        EXPECT_EQ(camera.GetDoneFlag(), 1) << "kind " << kind;
    }
}

TEST(CameraManagerTest, TheTargetReachesTheRunningBehaviourAndAWorldReleaseForgetsIt) {
    CameraManager& manager = CameraManager::GetInstance();
    manager.CreateCamera();
    Marker jeep;
    manager.SetTarget(&jeep);  // before any behaviour: kept for the next one
    EXPECT_EQ(manager.GetTarget(), &jeep);

    auto behaviour = std::make_shared<StillView>();
    manager.GetCamera()->SetAction(behaviour);
    Marker boss;
    manager.SetTarget(&boss);
    EXPECT_EQ(behaviour->GetTarget(), &boss) << "the running behaviour follows at once";

    manager.ClearTarget();
    EXPECT_EQ(manager.GetTarget(), nullptr);
    EXPECT_EQ(behaviour->GetTarget(), nullptr);
}

TEST(ActionBaseTest, TheFiringShakeJittersAndTipsThePitchOnlyWhileTheFlagIsSet) {
    Camera camera;
    camera.SetPitch(10.0f);
    StillView view;
    view.Shake(camera);
    EXPECT_EQ(view.GetShakeOffsetX(), 0.0f);
    EXPECT_EQ(view.GetShakeOffsetY(), 0.0f);
    EXPECT_EQ(camera.GetPitch(), 10.0f);

    camera.SetShakeFlag(1);
    plat::SeedRandom(3);
    const int x = plat::Random() % 3 - 1, y = plat::Random() % 3 - 1;  // x is drawn first
    plat::SeedRandom(3);
    view.Shake(camera);
    EXPECT_EQ(view.GetShakeOffsetX(), static_cast<float>(x) * 0.04f);
    EXPECT_EQ(view.GetShakeOffsetY(), static_cast<float>(y) * 0.04f);
    EXPECT_EQ(camera.GetPitch(), 10.0f - 0.05f);

    camera.SetShakeFlag(0);
    view.Shake(camera);
    EXPECT_EQ(view.GetShakeOffsetX(), 0.0f) << "the offsets go back to 0 with the flag";
    EXPECT_EQ(view.GetShakeOffsetY(), 0.0f);
}

TEST(CameraTest, TheProjectionTakesTheBackBufferAspectNotTheWindows) {
    // A square window whose full-screen back buffer is 1280x720.
    auto window = plat::Window::Create("camera test", 900, 900);
    ASSERT_NE(window, nullptr);
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    ASSERT_TRUE(graphics.Init(window.get(), 1280, 720, true));
    CameraManager& manager = CameraManager::GetInstance();
    manager.CreateCamera();
    Camera& camera = *manager.GetCamera();
    camera.SetEye({0, 5, -10});
    camera.SetLookAt({0, 0, 0});
    camera.SetTransform();

    const plat::Device& device = *graphics.GetDevice();
    const plat::Matrix& projection = device.GetTransform(plat::TransformKind::Projection);
    EXPECT_FLOAT_EQ(projection.m[1][1] / projection.m[0][0], 1280.0f / 720.0f);
    EXPECT_EQ(projection, plat::MatrixPerspectiveFovLH(60.0f * 0.017453f, 1280.0f / 720.0f, 1.0f, 1600.0f));
    EXPECT_EQ(device.GetTransform(plat::TransformKind::View), plat::MatrixLookAtLH({0, 5, -10}, {0, 0, 0}, {0, 1, 0}));
    graphics.Release();
}

}  // namespace
