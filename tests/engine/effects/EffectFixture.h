// The effects on the game's device with the game's data: a camera at the origin looking down +z with a
// behaviour whose eye is the camera's, the view set as a world draw sets it, and an empty quad batch, as at
// the start of a world update.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace effects_testing {

// A behaviour that keeps the eye it is given.
class FixedEye : public ActionBase {
public:
    explicit FixedEye(const plat::Vec3& eye) { eye_ = eye; }
    void Update(Camera&) override {}
};

class EffectTest : public graphics_testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        plat::SeedRandom(1);
        CameraManager::GetInstance().CreateCamera();
        camera().SetLookAt({0, 0, 1});
        behaviour_ = std::make_shared<FixedEye>(plat::Vec3{});
        camera().SetAction(behaviour_);
        camera().SetTransform();
        QuadBatch::GetInstance().Clear();
    }
    void TearDown() override {
        QuadBatch::GetInstance().Clear();
        CameraManager::GetInstance().CreateCamera();
        ResourceManager::GetInstance().Clear();
        GraphicsTest::TearDown();
    }

    Camera& camera() { return *CameraManager::GetInstance().GetCamera(); }
    static QuadBatch& batch() { return QuadBatch::GetInstance(); }

    std::shared_ptr<FixedEye> behaviour_;
};

}  // namespace effects_testing
